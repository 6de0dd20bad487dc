#!/usr/bin/env bash
# run.sh, copied beside a stand-in cmake and dpkg-query: it must build only
# the program, then start it with the arguments it was given.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/run.sh" "$work/tree/"
cp "$source_dir/scripts/setup.sh" "$work/tree/scripts/"
cat > "$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
echo "install ok installed"
FAKE
cat > "$work/bin/cmake" <<FAKE
#!/bin/sh
echo "cmake \$*" >> "$work/cmake.log"
if [ "\$1" = --build ]; then
  printf '#!/bin/sh\necho "avviato \$*"\n' > "\$2/mevra"
  chmod +x "\$2/mevra"
fi
FAKE
chmod +x "$work/bin/dpkg-query" "$work/bin/cmake"
mkdir -p "$work/tree/build"
started=$(PATH="$work/bin:$PATH" bash "$work/tree/run.sh" --version)
builds=$(grep -c -- '^cmake --build' "$work/cmake.log" || true)
if [ "$builds" != 1 ] || ! grep -q -- '^cmake --build .* --target mevra' "$work/cmake.log"; then
  echo "run.sh must build the mevra target only; it ran:"
  cat "$work/cmake.log"
  exit 1
fi
if [ "$started" != "avviato --version" ]; then
  echo "run.sh must start the program with its arguments; it printed: $started"
  exit 1
fi
echo "run.sh builds only the program and starts it"
