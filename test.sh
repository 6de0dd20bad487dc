#!/usr/bin/env bash
# Builds MEVRA and runs every test: unit, session and real-terminal tests,
# then the same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build build
build build-asan -DMEVRA_SANITIZE=ON

status=0
echo "== Sanitizers (AddressSanitizer, UndefinedBehaviorSanitizer) =="
ctest --test-dir "$root/build-asan" -j "$(nproc)" --output-on-failure --timeout 120 || status=1
echo "== Normal build =="
ctest --test-dir "$root/build" -j "$(nproc)" --output-on-failure --timeout 120 || status=1
exit $status
