#!/usr/bin/env bash
# Builds MEVRA and starts it; the program finds or makes its data directory.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_missing "${program_packages[@]}"
build_program build
exec "$root/build/mevra" "$@"
