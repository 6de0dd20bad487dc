#!/usr/bin/env bash
# Installs a MEVRA package with apt as a user would, starts the installed
# program from / with a home of its own (--version, then --esporta - on the
# data directory it makes from /usr/share/mevra), removes the package, and
# checks that the data directory is as it was. Changes the machine's
# packages: run it where that may be done. Usage: install_package.sh [DEB]
set -euo pipefail
deb=${1:-$(ls "$(dirname "$0")"/../build-package/mevra_*.deb | tail -1)}
deb=$(realpath "$deb")
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "$*" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "$deb"
cd /
[ "$(command -v mevra)" = /usr/bin/mevra ] || fail "mevra is not /usr/bin/mevra"
mevra --version
HOME=$home mevra --esporta - > "$home/esportati.csv"
rows=$(($(wc -l < "$home/esportati.csv") - 1))
echo "esportati $rows alimenti da $home/.local/share/mevra"
[ "$rows" -gt 0 ] || fail "the export holds no food"
data=$home/.local/share/mevra
cmp -s "$data/ALIMENTI.QPK" /usr/share/mevra/ALIMENTI.QPK || fail "the data directory was not made from /usr/share/mevra"
before=$(cd "$data" && sha256sum -- *)

DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -q mevra
[ ! -e /usr/bin/mevra ] || fail "/usr/bin/mevra is still there after apt-get remove"
[ "$(cd "$data" && sha256sum -- *)" = "$before" ] || fail "apt-get remove changed the data directory"
echo "installato, avviato da /, rimosso: la cartella dei dati è rimasta com'era"
