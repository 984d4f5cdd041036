#!/usr/bin/env bash
# `make run`: the local service on its embedded database (a demo world on the first run) and the
# client against it. Data lives in run-data/ beside the build; Ctrl+C stops everything.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
data="${PLOMO_RUN_DATA:-run-data}"
listen="127.0.0.1:8417"
# The folders hold the mirror, its key where no keyring answers, and the service's data: private.
(umask 077 && mkdir -p "$data/service" "$data/client")
data=$(cd "$data" && pwd)

# --demo seeds the demo world into an empty database only; later runs keep what is there.
service_args=(--listen "$listen" --data "$data/service" --demo)

"$bin/plomo-service" "${service_args[@]}" &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT INT TERM

# Wait until the service answers, or give up when it has exited.
for _ in $(seq 1 100); do
    if ! kill -0 "$service_pid" 2>/dev/null; then
        echo "plomo-service did not start." >&2
        exit 1
    fi
    if (exec 3<>"/dev/tcp/${listen%:*}/${listen#*:}") 2>/dev/null; then
        break
    fi
    sleep 0.1
done
echo "Started plomo-service on http://$listen (data in $data/service, pid $service_pid)."
cat <<EOT

Sign in with one of the demo accounts (e-mail / password):
  ana@demo.plomo     ana-demo-1
  bruno@demo.plomo   bruno-demo-2
  carla@demo.plomo   carla-demo-3
Tick "Log this user on automatically" to have the dialog filled in next time; started at log-on
("plomo /AL", as the desktop's autostart does, or "make run ARGS=/AL") the client signs in with
that login without the dialog and waits in the tray. "Log Out User..." in the menu signs in as
another user. More accounts:
  $bin/plomo-service adduser <e-mail> <password> <first name> <last name> --data $data/service

EOT

# The client keeps its settings and encrypted mirror under run-data/client.
export PLOMO_SETTINGS_ROOT="$data/client/settings"
export PLOMO_DATA_DIR="$data/client"
echo "Starting the client: $("$bin/plomo" --version)"
"$bin/plomo" "${@:2}" || true
echo "The client has ended; the service keeps running. Press Ctrl+C to stop it."
wait "$service_pid"
