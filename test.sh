#!/usr/bin/env bash
# Builds MEVRA and runs every test: a short run of each fuzz target, then unit,
# session and real-terminal tests, and the same tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer. MEVRA_FUZZ=0 leaves the
# fuzz targets out.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_missing "${program_packages[@]}" "${test_packages[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build build
build build-asan -DMEVRA_SANITIZE=ON
fuzz=${MEVRA_FUZZ:-1}
if [ "$fuzz" != 0 ]; then build_fuzzers; fi

status=0
if [ "$fuzz" != 0 ]; then
  echo "== Fuzz targets, a short run each =="
  ctest --test-dir "$root/build-fuzz" -L fuzz -j "$(nproc)" --output-on-failure || status=1
fi
echo "== Sanitizers (AddressSanitizer, UndefinedBehaviorSanitizer) =="
ctest --test-dir "$root/build-asan" -j "$(nproc)" --output-on-failure --timeout 120 --no-tests=error || status=1
echo "== Normal build =="
ctest --test-dir "$root/build" -j "$(nproc)" --output-on-failure --timeout 120 --no-tests=error || status=1
exit $status
