#!/usr/bin/env bash
# The long run of the fuzz targets: scripts/fuzz.sh [seconds], each target for
# that long (3600 by default), all at once. The inputs found are kept in
# build-fuzz/corpus/ for the next run; an input that makes a target fail is
# left in build-fuzz/crashes/ and named at the end.
set -euo pipefail
seconds=${1:-3600}
source "$(dirname "$0")/setup.sh"
build_fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out=$root/build-fuzz
targets=(descriptor number_value format_number selection_file work_file music key_decoder)
mkdir -p "$out/crashes" "$out/logs"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  "$out/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=512 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$target-" "$out/corpus/$target" "$root/fuzz/corpus/$target" \
    >"$out/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then result=passato; else result=FALLITO; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$target.log" | grep -o '[0-9]*$' || echo 0)
  printf '%-15s %-8s %12s esecuzioni\n' "$target" "$result" "$runs"
  grep -h -o "Test unit written to .*" "$out/logs/$target.log" | sed 's/^/    /' || true
done
[ $status -eq 0 ] || echo "Vedi build-fuzz/logs/ per i dettagli."
exit $status
