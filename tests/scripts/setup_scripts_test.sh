#!/usr/bin/env bash
# run.sh and test.sh, copied beside stand-ins for cmake, ctest, apt-get,
# dpkg-query (every package missing), sudo and sleep: each installs what it
# needs and no more, after apt-get update, waits while another process holds
# the package manager's lock, and run.sh builds only the program and starts it
# with its arguments. Then the real cmake configures the project without
# GoogleTest, as run.sh does on a machine that has only the program's packages.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*"
  exit 1
}

mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/run.sh" "$source_dir/test.sh" "$work/tree/"
cp "$source_dir/scripts/setup.sh" "$work/tree/scripts/"
cat > "$work/bin/dpkg-query" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat > "$work/bin/sudo" <<'FAKE'
#!/bin/sh
exec "$@"
FAKE
cat > "$work/bin/sleep" <<FAKE
#!/bin/sh
echo "\$1" >> "$work/sleep.log"
FAKE
# Refuses with apt-get's lock message while the file "locked" counts down.
cat > "$work/bin/apt-get" <<FAKE
#!/bin/sh
echo "\$*" >> "$work/apt.log"
left=\$(cat "$work/locked" 2>/dev/null || echo 0)
if [ "\$left" -gt 0 ]; then
  echo \$((left - 1)) > "$work/locked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
  exit 100
fi
FAKE
cat > "$work/bin/cmake" <<FAKE
#!/bin/sh
echo "cmake \$*" >> "$work/cmake.log"
if [ "\$1" = --build ]; then
  printf '#!/bin/sh\necho "avviato \$*"\n' > "\$2/mevra"
  chmod +x "\$2/mevra"
fi
FAKE
printf '#!/bin/sh\n' > "$work/bin/ctest"
chmod +x "$work/bin/"*
mkdir -p "$work/tree/build" "$work/tree/build-asan"
program="g++ cmake make pkg-config libncurses-dev libasound2-dev"

# run.sh, the lists' lock held for two tries.
echo 2 > "$work/locked"
output=$(PATH="$work/bin:$PATH" bash "$work/tree/run.sh" --version) || fail "run.sh failed"
started=$(tail -n 1 <<< "$output")
[ "$started" = "avviato --version" ] || fail "run.sh must start the program with its arguments; it printed: $started"
builds=$(grep -c -- '^cmake --build' "$work/cmake.log" || true)
if [ "$builds" != 1 ] || ! grep -q -- '^cmake --build .* --target mevra' "$work/cmake.log"; then
  fail "run.sh must build the mevra target only; it ran: $(cat "$work/cmake.log")"
fi
calls=$(sed 's/^-o DPkg::Lock::Timeout=[0-9]* //' "$work/apt.log")
expected=$(printf 'update -qq\nupdate -qq\nupdate -qq\ninstall -y -qq %s' "$program")
[ "$calls" = "$expected" ] || fail "run.sh must wait for the lock, then install the program's packages only; apt-get ran: $calls"

# test.sh installs the tests' packages too.
rm -f "$work/apt.log"
PATH="$work/bin:$PATH" MEVRA_FUZZ=0 bash "$work/tree/test.sh" > /dev/null || fail "test.sh failed"
installed=$(grep '^.* install ' "$work/apt.log" | sed 's/.* install -y -qq //')
[ "$installed" = "$program libgtest-dev tmux locales dpkg-dev lintian desktop-file-utils man-db" ] || fail "test.sh must install the program's and the tests' packages; it installed: $installed"

# A lock that stays: waited for a minute or two, then apt-get's status and message.
rm -f "$work/sleep.log"
echo 1000 > "$work/locked"
status=0
message=$(PATH="$work/bin:$PATH" bash "$work/tree/run.sh" 2>&1 >/dev/null) || status=$?
[ $status = 100 ] || fail "a lock that stays must end run.sh with apt-get's status 100, not $status"
[[ $message == *"Could not get lock"* ]] || fail "a lock that stays must be named; run.sh said: $message"
waited=0
while read -r seconds; do waited=$((waited + seconds)); done < "$work/sleep.log"
[ "$waited" -ge 60 ] && [ "$waited" -le 180 ] || fail "run.sh must wait a minute or two for the lock, not $waited seconds"

# The real cmake, without GoogleTest: the program's build is configured.
cmake -S "$source_dir" -B "$work/configured" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON > "$work/configure.log" 2>&1 ||
  fail "without GoogleTest the program's build must still be configured: $(cat "$work/configure.log")"
echo "run.sh and test.sh install what each needs, wait for the lock, and run.sh builds only the program"
