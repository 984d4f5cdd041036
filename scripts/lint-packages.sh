#!/usr/bin/env bash
# Checks the Debian packages that `make package` wrote into the build folder with lintian;
# fails on any error or warning (an override says why, beside it).
set -euo pipefail
build_dir="${1:-build}"
shopt -s nullglob
debs=("$build_dir"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    echo "No .deb files in $build_dir; run cpack first." >&2
    exit 1
fi
lintian --fail-on error,warning "${debs[@]}"
