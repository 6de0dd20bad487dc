#!/usr/bin/env bash
# Runs the whole suite N times at once (4 unless told), while a busy loop
# runs on every core: each copy runs the tests of the sanitizer build and of
# the normal build as test.sh does, with a temporary directory of its own.
# Tells how each run ended and how many passed; status 1 when one failed.
# Usage: scripts/stress_tests.sh [N]
set -euo pipefail
source "$(dirname "$0")/setup.sh"

copies=${1:-4}
if ! [[ $copies =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [number of copies]" >&2
  exit 2
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build build
build build-asan -DMEVRA_SANITIZE=ON

work=$(mktemp -d "${TMPDIR:-/tmp}/mevra-stress-XXXXXX")
logs="$root/build/stress"
rm -rf "$logs"
mkdir -p "$logs"

load=()
stop_load() {
  for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_load EXIT
for ((core = 0; core < $(nproc); core++)); do
  (while :; do :; done) &
  load+=($!)
done

# run_copy <n>: both builds' tests, one after the other; each result in <log>.status.
run_copy() {
  local n=$1
  mkdir -p "$work/$n"
  for dir in build-asan build; do
    local log="$logs/$n-$dir.log" status=0
    TMPDIR="$work/$n" ctest --test-dir "$root/$dir" -j "$(nproc)" --output-on-failure --timeout 120 \
      >"$log" 2>&1 || status=1
    echo "$status" >"$log.status"
  done
}

echo "== $copies copies of the suite at once, $(nproc) busy loops beside them =="
copy_pids=()
for ((n = 1; n <= copies; n++)); do
  run_copy "$n" &
  copy_pids+=($!)
done
for pid in "${copy_pids[@]}"; do wait "$pid" || true; done

runs=0 passed=0
for ((n = 1; n <= copies; n++)); do
  for dir in build-asan build; do
    log="$logs/$n-$dir.log"
    runs=$((runs + 1))
    summary=$(grep -E "tests passed|No tests were found" "$log" | tail -1 || true)
    if [ "$(cat "$log.status" 2>/dev/null)" = 0 ]; then
      passed=$((passed + 1))
      echo "copy $n, $dir: ${summary:-passed}"
    else
      echo "copy $n, $dir: FAILED: ${summary:-no summary} (see $log)"
      sed -n '/The following tests FAILED:/,$p' "$log" | tail -n +2
    fi
  done
done
echo "$passed of $runs runs passed"
[ "$passed" -eq "$runs" ]
