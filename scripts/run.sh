#!/usr/bin/env bash
# Starts what the system has so far: the local service on its embedded database and the client.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
echo "Built programs:"
for p in plomo-service plomo Updater; do
    echo "  $("$bin/$p" --version)"
done
echo "Starting the client (plomo)..."
exec "$bin/plomo" "${@:2}"
