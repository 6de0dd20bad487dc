#!/usr/bin/env bash
# Builds MEVRA and starts it in its data directory, made from the shipped
# archive the first time and never overwritten afterwards.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
build build

data=${MEVRA_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/mevra}
if [ ! -d "$data" ]; then
  mkdir -p "$data"
  cp "$root"/data/*.QPK "$data"/
fi
cd "$data"
exec "$root/build/mevra"
