#!/usr/bin/env bash
# The command-line work on a full archive, each run as a whole process in
# turn with the tool a user could use instead: "mevra --diario 3650 --csv"
# against awk printing the same columns of the same diary, and
# "mevra --importa" of the archive's own export (nothing changes) and of the
# export with every KCal. changed, against sqlite3's ".import" of the same
# file into a new database. Prints the medians in ms, the ratios, and the
# largest resident size of "mevra --importa" (from /usr/bin/time).
#   scripts/command_costs.sh <mevra binary> <archive directory> [runs]
set -euo pipefail
export LC_ALL=C

mevra=$(realpath "$1") archive=$2 runs=${3:-11}
work=$(mktemp -d "${TMPDIR:-/tmp}/mevra-commands-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
# The data directory as a first start makes it: the files copied and synced.
restore() {
  cp "$archive"/*.QPK "$data"
  sync "$data"/*.QPK
}
restore

# Ten years of days, one row a day, in the diary's own columns; a weighing
# every few days, its weight going up and down.
awk 'BEGIN {
  print "data_ora,sesso,peso_kg,altezza_cm,eta_anni,coefficiente,ore_sonno,ore_guida,ore_lavoro_leggero,ore_lavoro_medio,ore_lavoro_pesante,ore_riposo,ore_cammino,ore_corsa,ore_bici,kcal_consumate,alimenti,kcal_introdotte,proteine_g,grassi_g,zuccheri_g,ferro_mg,calcio_mg,proteine_min_g,grassi_min_g,zuccheri_min_g,ferro_min_mg,calcio_min_mg,carenze,bilancio_kcal,variazione_g_settimana,andamento,pesato\r"
  split("31 28 31 30 31 30 31 31 30 31 30 31", month)
  year = 2017; m = 1; d = 1; weight = 70
  for (i = 0; i < 3650; i++) {
    kin = 1500 + i * 37 % 1500; kout = 2000 + i * 53 % 700; balance = kin - kout
    grams = sprintf("%.0f", (balance < 0 ? -balance : balance) / 9 * 7)  # to the nearest, ties to even
    weighed = i % 3 == 0 || i % 7 == 0
    if (weighed) weight = 66 + i * 13 % 9
    printf "%04d-%02d-%02d 20:15:00,M,%d,170,40,1.02,8,1,8,2,,3,2,,,%d,%d,%d,60.5,50.0,110.0,9.0,480.0,63.0,56.0,105.0,10.0,500.0,%s,%d,%d,%s,%d\r\n",
      year, m, d, weight, kout, 3 + i % 9, kin, (i % 4 == 1 ? "proteine ferro" : ""), balance, (balance < 0 ? -grams : grams),
      (balance < 0 ? "dimagrendo" : "ingrassando"), weighed
    if (++d > month[m] + (m == 2 && year % 4 == 0)) { d = 1; if (++m > 12) { m = 1; year++ } }
  }
}' >"$data/DIARIO.CSV"

MEVRA_DATA=$data "$mevra" --esporta "$work/same.csv" >/dev/null
awk -F, 'NR == 1 { print; next } { $4 = $4 + 1; print }' OFS=, "$work/same.csv" >"$work/changed.csv"

# ms <command...>: the wall time of one run in ms, its output thrown away.
ms() {
  local start end
  start=${EPOCHREALTIME/./}
  "$@" >/dev/null
  end=${EPOCHREALTIME/./}
  echo $(((end - start) / 1000)).$(((end - start) % 1000 / 100))
}
diary() { MEVRA_DATA=$data "$mevra" --diario 3650 --csv; }
# The same table: the weighing's kg, and the trend that starts at the first
# weighing and, n days after the last one, goes to w + (trend - w) * 0.9^n.
diary_awk() {
  awk -F, 'function day(y, m, d) {  # days since 1970-01-01
             y -= m <= 2; era = int(y / 400); yoe = y - era * 400
             return era * 146097 + yoe * 365 + int(yoe / 4) - int(yoe / 100) + int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1 - 719468
           }
           NR == 1 { print "data_ora,kcal_introdotte,kcal_consumate,bilancio_kcal,variazione_g_settimana,carenze,pesata_kg,tendenza_kg\r"; next }
           { weighing = "" }
           $33 + 0 == 1 {
             weighing = $3; date = day(substr($1, 1, 4) + 0, substr($1, 6, 2) + 0, substr($1, 9, 2) + 0)
             trend = trend == "" ? weighing : weighing + (trend - weighing) * 0.9 ^ (date - last); last = date
           }
           { printf "%s,%s,%s,%s,%s,%s,%s,%s\r\n", $1, $18, $16, $30, $31, $29, weighing, trend == "" ? "" : sprintf("%.1f", trend) }' "$data/DIARIO.CSV"
}
mevra_import() { MEVRA_DATA=$data /usr/bin/time -f %M -a -o "$work/rss" "$mevra" --importa "$1"; }
sqlite_import() {
  rm -f "$work/import.db"
  sqlite3 "$work/import.db" ".import --csv $1 alimenti"
}

: >"$work/times"
for ((i = 0; i < runs; i++)); do
  echo "diario $(ms diary)" >>"$work/times"
  echo "diario_awk $(ms diary_awk)" >>"$work/times"
  for csv in same changed; do
    restore
    echo "importa_$csv $(ms mevra_import "$work/$csv.csv")" >>"$work/times"
    echo "sqlite_$csv $(ms sqlite_import "$work/$csv.csv")" >>"$work/times"
  done
done

median() { awk -v n="$1" '$1 == n { print $2 }' "$work/times" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2f", a / b }'; }
# A figure over its target is marked " *".
mark() { awk -v r="$1" -v t="$2" 'BEGIN { if (r > t) printf " *" }'; }
echo "Lavoro da riga di comando, $runs esecuzioni a turno, mediane in ms (* oltre l'obiettivo):"
r=$(ratio diario diario_awk)
printf '  %-30s %7s   %-15s %7s   x %s (obiettivo 2)%s\n' "mevra --diario 3650 --csv" "$(median diario)" awk \
  "$(median diario_awk)" "$r" "$(mark "$r" 2)"
for csv in same changed; do
  r=$(ratio "importa_$csv" "sqlite_$csv")
  printf '  %-30s %7s   %-15s %7s   x %s (obiettivo 1.5)%s\n' "mevra --importa ($csv)" \
    "$(median "importa_$csv")" "sqlite3 .import" "$(median "sqlite_$csv")" "$r" "$(mark "$r" 1.5)"
done
kb=$(sort -n "$work/rss" | tail -1)
echo "  memoria di punta di mevra --importa: $kb kB al massimo (obiettivo 8192)$(mark "$kb" 8192)"
