#!/bin/sh
# Runs a test program in a private D-Bus session with an unlocked keyring of its own (gnome-keyring's
# Secret Service), so that it never touches the desktop's keyring, and tells it so with
# PLOMO_TEST_KEYRING=1. Where dbus-run-session or gnome-keyring-daemon is missing or does not
# start, the program runs without them and skips its keyring cases.
set -u
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -m 700 "$home/run"

if command -v dbus-run-session >/dev/null 2>&1 && command -v gnome-keyring-daemon >/dev/null 2>&1; then
    HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
        timeout 900 dbus-run-session -- sh -c '
            # --unlock reads the new login keyring'"'"'s password from standard input.
            if printf %s plomo-test | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
                export PLOMO_TEST_KEYRING=1
            fi
            exec "$@"' sh "$@"
    exit $?
fi
"$@"
