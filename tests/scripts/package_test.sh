#!/usr/bin/env bash
# The Debian package made from this build: its contents, its dependencies as
# dpkg-shlibdeps computes them, its version (the one --version prints), its
# menu entry, and no lintian error. Ends 77 (skipped) with the reason where
# the Debian tools are missing.
set -euo pipefail
binary_dir=$1
source_dir=$2
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (package dpkg-dev), so no package can be made here"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$binary_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
version=$("$binary_dir/mevra" --version)
version=${version#mevra }
deb="$work/mevra_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$work")"

# The contents: the program, the shipped archive, both manual pages, the
# copyright and changelog, the menu entry; nothing else.
expected=$(
  {
    echo usr/bin/mevra
    for file in "$source_dir"/data/*.QPK; do echo "usr/share/mevra/$(basename "$file")"; done
    echo usr/share/man/man1/mevra.1.gz
    echo usr/share/man/it/man1/mevra.1.gz
    echo usr/share/doc/mevra/copyright
    echo usr/share/doc/mevra/changelog.gz
    echo usr/share/applications/mevra.desktop
  } | sort
)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
[ "$actual" = "$expected" ] || fail "contents differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual") || true)"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ && $2 != "root/root" { exit 1 }' || fail "files not owned by root"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), program $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libtinfo6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done
# The program loads ALSA's library only for its tune, and is silent without it.
[ "$(dpkg-deb -f "$deb" Recommends)" = libasound2 ] || fail "Recommends is not libasound2: $(dpkg-deb -f "$deb" Recommends)"
[[ "$depends" != *libstdc++* ]] || fail "the C++ runtime is linked in, yet Depends names it: $depends"

dpkg-deb -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/mevra.desktop"
grep -qx 'Exec=mevra' "$entry" || fail "the menu entry does not start mevra"
grep -qx 'Terminal=true' "$entry" || fail "the menu entry does not ask for a terminal"
grep -qE '^Categories=.+;$' "$entry" || fail "the menu entry has no category"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the menu entry is not valid"
fi
zcat "$work/root/usr/share/doc/mevra/changelog.gz" | head -1 | grep -q "^mevra ($version)" ||
  fail "the changelog's first entry is not version $version"

if command -v lintian >/dev/null; then
  # lintian warns when it runs as root; only its findings on the package count.
  errors=$(lintian "$deb" 2>/dev/null | grep '^E:' || true)
  [ -z "$errors" ] || fail "lintian errors:
$errors"
else
  echo "lintian is not installed: its check is left out"
fi
echo "package $(basename "$deb"): contents, dependencies, version and menu entry as expected"
