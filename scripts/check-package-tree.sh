#!/usr/bin/env bash
# Checks what the Debian packages of `make package` would put on a system, without installing
# them: each .deb is unpacked into a temporary root, and there
#   - no file is writable by group or others, none is setuid or setgid, programs are 0755;
#   - programs and libraries are stripped (their symbols are in the -dbgsym packages) and find
#     their private libraries through a run path relative to their own folder;
#   - the service's unit passes `systemd-analyze verify` and rates at most 2.5 ("OK") with
#     `systemd-analyze security --offline=true`;
#   - the maintainer scripts are valid POSIX shell.
set -euo pipefail
build_dir="${1:-build-package}"
shopt -s nullglob
debs=("$build_dir"/*.deb)
if [ ${#debs[@]} -eq 0 ]; then
    echo "No .deb files in $build_dir; run cpack first." >&2
    exit 1
fi
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failed=0
fail() {
    echo "check-package-tree: $*" >&2
    failed=1
}

for deb in "${debs[@]}"; do
    dpkg-deb -x "$deb" "$root"
    control="$root/.control-$(basename "$deb")"
    dpkg-deb -e "$deb" "$control"
    for script in "$control"/postinst "$control"/prerm "$control"/postrm; do
        [ -f "$script" ] || continue
        sh -n "$script" || fail "$(basename "$deb"): $(basename "$script") is not valid shell"
    done
    rm -rf "$control"
done

while IFS= read -r path; do
    fail "writable by group or others: ${path#"$root"}"
done < <(find "$root" -perm /022 ! -type l)
while IFS= read -r path; do
    fail "setuid or setgid: ${path#"$root"}"
done < <(find "$root" -perm /6000 ! -type l)
for program in "$root"/usr/bin/*; do
    [ "$(stat -c %a "$program")" = 755 ] || fail "${program#"$root"} is not 0755"
done

while IFS= read -r elf; do
    name="${elf#"$root"}"
    if readelf -S "$elf" | grep -q '\.debug_info'; then
        fail "$name is not stripped"
    fi
    case "$name" in
        /usr/bin/* | /usr/lib/*/plomo*/*)
            runpath="$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')"
            case "$runpath" in
                *'$ORIGIN'*) ;;
                *) fail "$name has no run path relative to its folder (RUNPATH: ${runpath:-none})" ;;
            esac
            ;;
    esac
done < <(find "$root/usr" -type f \( -perm -u+x -o -name '*.so*' \) -exec sh -c \
    'head -c 4 "$1" | grep -q "ELF" && echo "$1"' _ {} \;)

unit=""
for candidate in /usr/lib/systemd/system/plomo-service.service /lib/systemd/system/plomo-service.service; do
    [ -f "$root$candidate" ] && unit="$candidate"
done
if [ -n "$unit" ]; then
    # verify runs against this system's units, with the program taken from the unpacked root; the
    # manual page the unit names must be in the packages.
    units="$(mktemp -d)"
    sed "s#/usr/bin/plomo-service#$root/usr/bin/plomo-service#" "$root$unit" >"$units/plomo-service.service"
    if ! out="$(systemd-analyze verify --man=no "$units/plomo-service.service" 2>&1)"; then
        fail "systemd-analyze verify: $out"
    fi
    rm -rf "$units"
    [ -f "$root/usr/share/man/man1/plomo-service.1.gz" ] || fail "the unit's manual page plomo-service(1) is missing"
    if ! out="$(systemd-analyze security --offline=true --threshold=25 --root="$root" "$unit" 2>&1)"; then
        fail "systemd-analyze security rates the unit above 2.5: $(echo "$out" | tail -n 1)"
    fi
else
    fail "no plomo-service.service in the packages"
fi

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "check-package-tree: ${#debs[@]} packages unpacked and checked"
