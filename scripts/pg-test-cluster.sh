#!/bin/sh
# pg-test-cluster.sh start|stop <folder>
#
# A throw-away PostgreSQL 15 cluster for the tests that run the service on PostgreSQL (the *_pg
# tests; CTest starts it before them and stops it after them). It lives in <folder>, listens only
# on a Unix socket in that folder, trusts local users and skips durability. initdb refuses to run
# as root, so under root the cluster runs as the user nobody.
set -eu
command=$1
folder=$2
bin=${PLOMO_PG_BIN:-/usr/lib/postgresql/15/bin}

as_owner() {
    if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop_cluster() {
    if [ -f "$folder/data/postmaster.pid" ]; then
        as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
}

case $command in
start)
    stop_cluster
    rm -rf "$folder"
    mkdir -p "$folder"
    if [ "$(id -u)" = 0 ]; then chown nobody:nogroup "$folder"; fi
    as_owner "$bin/initdb" -D "$folder/data" -U plomo --auth=trust --encoding=UTF8 --locale=C --no-sync \
        >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log"; exit 1; }
    as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/log" -w -o "-c listen_addresses='' \
-c unix_socket_directories='$folder' -c fsync=off -c synchronous_commit=off -c full_page_writes=off \
-c max_connections=500 -c dynamic_shared_memory_type=mmap" start
    ;;
stop)
    stop_cluster
    rm -rf "$folder"
    ;;
*)
    echo "usage: $0 start|stop <folder>" >&2
    exit 2
    ;;
esac
