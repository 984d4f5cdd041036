#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing; quiet and non-interactive.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-multimedia-dev qt6-svg-dev libgl-dev
    # Qt's own texts (standard buttons, file dialogs) in the program's languages.
    qt6-translations-l10n
    # Qt WebEngine shows the service's web pages (what's new, survey, feedback).
    qt6-webengine-dev
    libsqlcipher-dev libsqlite3-dev libgcrypt20-dev libsodium-dev libcpp-httplib-dev libssl-dev libcurl4-openssl-dev
    # The service compresses its answers itself (Brotli, gzip).
    libbrotli-dev zlib1g-dev
    openssl xvfb desktop-file-utils python3 clang-format
    # A real X server with a window manager for the tests of how the program ends.
    fluxbox xdotool x11-utils
    # An SMTP server the tests of invitation mails start.
    python3-aiosmtpd
    # pdftotext, with which the tests read a printed task report.
    poppler-utils
    # dpkg-shlibdeps, dpkg-buildflags and lintian for the Debian packages of `make package`;
    # appstreamcli checks the client's AppStream metainfo.
    dpkg-dev lintian appstream
    # The openssl program makes the certificates of the service's TLS test.
    openssl
    # libical writes the iCalendar export; the tests read it back with Python's icalendar too.
    libical-dev python3-icalendar
    # The accessibility bus and a reader of it, with which a test hears the client as Orca does.
    at-spi2-core python3-pyatspi
    # The desktop's keyring through the Secret Service; the tests start their own keyring daemon.
    qtkeychain-qt6-dev gnome-keyring dbus-daemon
    # The tests' own desktop notification server (Python's D-Bus binding on a GLib main loop).
    python3-dbus python3-gi
    # The service's PostgreSQL backend (libpq) and the throw-away cluster of its *_pg tests.
    libpq-dev postgresql-15
    # A real proxy in front of the service for the tests of trusted proxies (started by the test).
    nginx-light
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
