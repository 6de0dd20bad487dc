#!/usr/bin/env bash
# The program's speed against what a user could do instead: builds
# build-bench (Release), generates a full archive of 31999 records, times
# the program's operations on it with mevra_benchmark, times grep, sort, awk
# and sqlite3 doing the same work on the same bytes as whole processes, and
# measures the peak memory of the real program after each operation over
# the whole archive (scripts/peak_memory.sh). Prints one table; the exit
# status is 0 even when a target is missed.
#   scripts/benchmark.sh            (MEVRA_BENCH_RUNS=21: runs of each tool)
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/setup.sh"
packages=(libbenchmark-dev sqlite3 mawk time tmux)
install_missing

runs=${MEVRA_BENCH_RUNS:-21}
records=31999
target_ratio=2
# "Calcolo" and "Inserimento" against sqlite3 updating the same rows, and
# "Inserimento" against the bare fill.
target_sqlite=1.25
target_floor=1.3
target_memory_kb=5632
build_dir=$root/build-bench

# Release, at -O2: -O3 brings g++ 12's false -Wrestrict warnings on std::string.
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DMEVRA_BENCHMARK=ON >/dev/null
cmake --build "$build_dir" -j "${MEVRA_BUILD_JOBS:-$(nproc)}" --target mevra mevra_benchmark make_archive >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/mevra-benchmark-XXXXXX")
trap 'rm -rf "$work"' EXIT

archive=$work/archive
mkdir -p "$archive"
"$build_dir/make_archive" --generate "$records" "$root/data/alimenti.csv" "$archive" >/dev/null
rec=$archive/ALIMENTI.QPK

# ---- the program, in process -------------------------------------------------
# Each operation is timed just before its tools, so that both meet the same
# load on a shared machine. our_times <filter> [--pezzi]: mevra_benchmark on
# the operations the filter names, 5 repetitions each; prints "name ms" for
# each repetition, and adds a run that did not do what its script asks for
# to "failed".
json_dir=$build_dir/benchmark
rm -rf "$json_dir"
mkdir -p "$json_dir"
failed=""
our_times() {
  local filter=$1 json
  shift
  json=$json_dir/$(tr -dc 'a-z_' <<<"$filter")$*.json
  "$build_dir/mevra_benchmark" "$@" "$archive" --benchmark_filter="^($filter)/" --benchmark_repetitions=5 \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null 2>"${json%.json}.log"
  sqlite3 :memory: "SELECT replace(json_extract(value, '$.name'), '/real_time', ''),
                           printf('%.3f', json_extract(value, '$.real_time'))
                    FROM json_each(readfile('$json'), '$.benchmarks')
                    WHERE json_extract(value, '$.run_type') = 'iteration'
                      AND NOT coalesce(json_extract(value, '$.error_occurred'), 0);" | tr '|' ' '
  failed+=$(sqlite3 :memory: "SELECT DISTINCT replace(json_extract(value, '$.name'), '/real_time', '') || ': ' ||
                                     json_extract(value, '$.error_message')
                              FROM json_each(readfile('$json'), '$.benchmarks')
                              WHERE json_extract(value, '$.error_occurred');")$'\n'
}

# ---- the same work by the tools ---------------------------------------------
# The selection of every record in a mixed order and half of them again, as
# the benchmark makes it for "Unico" on field 0.
shuffled=$work/SEL_MISTA.QPK
awk -v n="$records" 'BEGIN { for (i = 0; i < n; i++) a[i] = i * 7919 % n + 1
                             for (i = 0; i < n; i++) printf " %d \r\n", a[i]
                             for (i = 0; i < int(n / 2); i++) printf " %d \r\n", a[i] }' >"$shuffled"

# The same rows in a table, loaded once; the queries are timed without the load.
db=$work/alimenti.db
awk -v n="$records" 'NR <= n { name = substr($0, 1, 17); sub(/ +$/, "", name)
  printf "%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", NR, name, substr($0, 18, 3), substr($0, 21, 6) + 0,
    substr($0, 27, 5) + 0, substr($0, 32, 6) + 0, substr($0, 38, 6) + 0, substr($0, 44, 6) + 0,
    substr($0, 50, 6) + 0, substr($0, 56, 5) + 0, substr($0, 61, 5) }' "$rec" >"$work/rows.tsv"
awk '{ printf "%d\n", $1 }' "$shuffled" >"$work/sel.tsv"
sqlite3 "$db" <<EOF
CREATE TABLE alimenti (n INTEGER, nome TEXT, unita TEXT, quant REAL, kcal REAL, prot REAL, lip REAL, glu REAL,
                       fe REAL, ca REAL, usda TEXT);
CREATE TABLE sel (n INTEGER);
.mode tabs
.import $work/rows.tsv alimenti
.import $work/sel.tsv sel
EOF
cp "$db" "$work/pristine.db"
# Each update starts from a fresh copy, synced as the program's record file
# is, so that its commit does not also flush the copy.
restore_db() {
  cp "$work/pristine.db" "$db"
  sync "$db"
}

# tool_times <count> <prepare> <command...>: the command run count times as
# a whole process, its output thrown away, after <prepare> (not timed); the
# wall time of each run in ms, one a line.
tool_times() {
  local count=$1 prepare=$2 start end
  shift 2
  for ((i = 0; i < count; i++)); do
    "$prepare"
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null
    end=${EPOCHREALTIME/./}
    awk -v t=$((end - start)) 'BEGIN { printf "%.3f\n", t / 1000 }'
  done
}

# spread: of the times on standard input, "median min max".
spread() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)], v[1], v[NR] }'; }
# The median of a spread, and its "min–max".
median() { echo "${1%% *}"; }
range() { awk -v s="$1" 'BEGIN { split(s, v, " "); printf "%s–%s", v[2], v[3] }'; }
ratio() { awk -v a="$(median "$1")" -v b="$(median "$2")" 'BEGIN { printf "%.2f", a / b }'; }
over() { awk -v r="$1" -v t="$2" 'BEGIN { exit !(r > t) }'; }

sql() { sqlite3 "$db" "$1"; }
awk_totals() {
  awk -v n="$records" 'NR <= n { k += substr($0, 27, 5); p += substr($0, 32, 6); l += substr($0, 38, 6)
    g += substr($0, 44, 6); f += substr($0, 50, 6); c += substr($0, 56, 5) } END { print NR, k, p, l, g, f, c }' "$rec"
}
awk_calculation() { awk '{ printf "%s%5.0f%s\n", substr($0, 1, 26), substr($0, 27, 5) * 1.1, substr($0, 32) }' "$rec" >"$work/out"; }
awk_fill() { awk '{ print substr($0, 1, 55) "  100" substr($0, 61) }' "$rec" >"$work/out"; }
# "Unico" on the name: sorted on its first 15 characters, then one record
# for each run of equal names.
sort_unique() { sort -f -s -t'|' -k1.1,1.15 "$rec" | uniq -w 17; }
awk_listing() { awk '{ printf "%5d|%s\n", NR, $0 }' "$rec"; }

# measure <name> <plain tool> <its command: a function or a command line>
#         <sqlite3 query> [<prepare before each query>]
declare -A plain_tool ours plain sqlite_of
order=()
measure() {
  local name=$1 tool=$2 command=$3 query=$4 prepare=${5:-:}
  echo "Misuro $name..."
  ours[$name]=$(our_times "$name" | awk '{ print $2 }' | spread)
  order+=("$name")
  plain_tool[$name]=$tool
  plain[$name]=$(eval "tool_times $runs : $command" | spread)
  sqlite_of[$name]=$(tool_times "$runs" "$prepare" sql "$query" | spread)
}
echo "Misuro avvio..."
ours[avvio]=$(our_times avvio | awk '{ print $2 }' | spread)
order+=(avvio)
measure ricerca_alimento "grep -c" "grep -c '^XYZ' '$rec'" "SELECT count(*) FROM alimenti WHERE nome GLOB 'XYZ*'"
measure riseleziona_uguale "grep -c" "grep -c '^PANE' '$rec'" "SELECT count(*) FROM alimenti WHERE nome GLOB 'PANE*'"
measure riseleziona_diverso "grep -vc" "grep -vc '^PANE' '$rec'" \
  "SELECT count(*) FROM alimenti WHERE NOT nome GLOB 'PANE*'"
measure riseleziona_assomiglia "grep -cF" "grep -cF -e PAT -e ATA -e TAT -e ATE '$rec'" \
  "SELECT count(*) FROM alimenti WHERE instr(nome, 'PAT') OR instr(nome, 'ATA') OR instr(nome, 'TAT') OR instr(nome, 'ATE')"
measure riseleziona_superiore "grep -c" "grep -c '^[Q-Z]' '$rec'" \
  "SELECT count(*) FROM alimenti WHERE substr(nome, 1, 1) > 'P'"
measure riseleziona_inferiore "grep -c" "grep -c '^[ -L]' '$rec'" \
  "SELECT count(*) FROM alimenti WHERE substr(nome, 1, 1) < 'M'"
measure riseleziona_limiti "grep -c" "grep -c '^[F-M]' '$rec'" \
  "SELECT count(*) FROM alimenti WHERE substr(nome, 1, 1) BETWEEN 'F' AND 'M'"
measure riseleziona_carattere "grep -c" "grep -c '^.A' '$rec'" \
  "SELECT count(*) FROM alimenti WHERE substr(nome, 2, 1) = 'A'"
measure ordina "sort -f -k" "sort -f -s -t'|' -k1.1,1.15 '$rec'" \
  "SELECT n FROM alimenti ORDER BY substr(nome, 1, 15) COLLATE NOCASE, n"
measure unico_campo "sort -k | uniq" sort_unique \
  "SELECT min(n), nome FROM alimenti GROUP BY nome ORDER BY substr(nome, 1, 15) COLLATE NOCASE"
measure unico_progressivo "sort -u -n" "sort -u -n '$shuffled'" "SELECT DISTINCT n FROM sel ORDER BY n"
measure totalizza "awk" awk_totals \
  "SELECT count(*), sum(kcal), sum(prot), sum(lip), sum(glu), sum(fe), sum(ca) FROM alimenti"
# "Calcolo" and "Inserimento" with their tools and the bare fill, side by
# side: three rounds, each of the program's passes (5 repetitions each) then
# a third of the tools' runs, so that all meet the same load.
echo "Misuro calcolo, inserimento e inserimento_minimo, a turno con awk e sqlite3..."
pass_times=$work/pass_times
: >"$pass_times"
for ((round = 0; round < 3; round++)); do
  our_times "calcolo|inserimento|inserimento_minimo" >>"$pass_times"
  tool_times $((runs / 3)) : awk_calculation | sed 's/^/awk_calcolo /' >>"$pass_times"
  tool_times $((runs / 3)) : awk_fill | sed 's/^/awk_inserimento /' >>"$pass_times"
  tool_times $((runs / 3)) restore_db sql "UPDATE alimenti SET kcal = round(kcal * 1.1)" |
    sed 's/^/sqlite_calcolo /' >>"$pass_times"
  tool_times $((runs / 3)) restore_db sql "UPDATE alimenti SET ca = 100" | sed 's/^/sqlite_inserimento /' >>"$pass_times"
done
times_of() { awk -v n="$1" '$1 == n { print $2 }' "$pass_times" | spread; }
for name in calcolo inserimento; do
  ours[$name]=$(times_of "$name")
  order+=("$name")
  plain_tool[$name]="awk >file"
  plain[$name]=$(times_of "awk_$name")
  sqlite_of[$name]=$(times_of "sqlite_$name")
done
ours[inserimento_minimo]=$(times_of inserimento_minimo)
order+=(inserimento_minimo)
# The same passes on record files written 64 KB at a time instead of copied.
echo "Misuro gli stessi passaggi su archivi scritti a pezzi di 64 KB..."
pieces=$(our_times "calcolo|inserimento|inserimento_minimo" --pezzi)
pieces_of() { awk -v n="$1" '$1 == n { print $2 }' <<<"$pieces" | spread; }

measure visualizza "awk" awk_listing "SELECT * FROM alimenti"
echo "Misuro editor_pagine..."
ours[editor_pagine]=$(our_times editor_pagine | awk '{ print $2 }' | spread)
order+=(editor_pagine)

# ---- the peak memory of the real program -------------------------------------
echo "Misuro la memoria di mevra..."
memory=$("$root/scripts/peak_memory.sh" "$build_dir/mevra" "$archive" "$records" 2>/dev/null || true)
echo "Misuro --diario e --importa, a turno con awk e sqlite3..."
commands=$("$root/scripts/command_costs.sh" "$build_dir/mevra" "$archive" 2>&1 || true)

# ---- the table ---------------------------------------------------------------
missed=()
echo
echo "Archivio generato: $records record, $(stat -c %s "$rec") byte; tempi in ms, mediana e minimo–massimo"
echo "(mevra: 5 ripetizioni, 15 per calcolo e inserimento; strumenti: $runs esecuzioni)"
printf '%-22s %9s %-17s  %-15s %9s %-17s %9s %8s %8s\n' "operazione" "mevra" "" "strumento" "tempo" "" "sqlite3" \
  "x strum." "x sqlite"
for name in "${order[@]}"; do
  [ -n "${ours[$name]}" ] || { printf '%-22s %9s\n' "$name" "?"; continue; }
  if [ -z "${plain[$name]:-}" ]; then
    printf '%-22s %9s %-17s\n' "$name" "$(median "${ours[$name]}")" "$(range "${ours[$name]}")"
    continue
  fi
  ratio_plain=$(ratio "${ours[$name]}" "${plain[$name]}")
  ratio_sqlite=$(ratio "${ours[$name]}" "${sqlite_of[$name]}")
  mark=""
  # "Inserimento" is nothing but writes: its target is the bare fill, below.
  if [ "$name" != inserimento ] && over "$ratio_plain" "$target_ratio"; then
    mark=" *"
    missed+=("$name: $ratio_plain volte ${plain_tool[$name]}")
  fi
  printf '%-22s %9s %-17s  %-15s %9s %-17s %9s %8s %8s%s\n' "$name" "$(median "${ours[$name]}")" \
    "$(range "${ours[$name]}")" "${plain_tool[$name]}" "$(median "${plain[$name]}")" "$(range "${plain[$name]}")" \
    "$(median "${sqlite_of[$name]}")" "$ratio_plain" "$ratio_sqlite" "$mark"
done

echo
echo "Calcolo e inserimento, sugli archivi copiati come al primo avvio:"
floor=${ours[inserimento_minimo]:-}
if [ -n "$floor" ]; then
  echo "  inserimento_minimo (letture a blocchi di 64 KB, un pwrite per pagina del file, un fsync):" \
    "$(median "$floor") ms ($(range "$floor"))"
  for name in calcolo inserimento; do
    [ -n "${ours[$name]}" ] || continue
    to_floor=$(ratio "${ours[$name]}" "$floor")
    to_sqlite=$(ratio "${ours[$name]}" "${sqlite_of[$name]}")
    printf '  %-12s %5s volte la sola scrittura, %5s volte sqlite3\n' "$name" "$to_floor" "$to_sqlite"
    if over "$to_sqlite" "$target_sqlite"; then missed+=("$name: $to_sqlite volte sqlite3 (obiettivo $target_sqlite)"); fi
    if [ "$name" = inserimento ] && over "$to_floor" "$target_floor"; then
      missed+=("$name: $to_floor volte la sola scrittura (obiettivo $target_floor)")
    fi
  done
fi
echo "Gli stessi su archivi scritti a pezzi di 64 KB (5 ripetizioni):"
for name in calcolo inserimento inserimento_minimo; do
  spread_of=$(pieces_of "$name")
  [ -n "$spread_of" ] && printf '  %-20s %9s ms (%s)\n' "$name" "$(median "$spread_of")" "$(range "$spread_of")"
done

echo
echo "Memoria di punta di mevra (VmHWM dopo ogni operazione sull'intero archivio), obiettivo $target_memory_kb kB:"
if [ -z "$memory" ]; then
  missed+=("memoria: non misurata")
fi
while read -r name kb; do
  [ -n "$name" ] || continue
  printf '  %-20s %6s kB\n' "$name" "$kb"
  if ! [[ $kb =~ ^[0-9]+$ ]]; then
    missed+=("memoria: non misurata dopo $name")
  elif [ "$kb" -gt "$target_memory_kb" ]; then
    missed+=("memoria: $kb kB dopo $name")
  fi
done <<<"$memory"
echo
echo "$commands"
while IFS= read -r line; do
  [[ $line == *" *" ]] && missed+=("${line#  }")
done <<<"$commands"
while IFS= read -r line; do
  [ -n "$line" ] && missed+=("non misurato, $line")
done <<<"$failed"
echo
if [ ${#missed[@]} -eq 0 ]; then
  echo "Obiettivi raggiunti."
else
  echo "Obiettivi mancati (* nella tabella; rapporto oltre $target_ratio volte lo strumento, oltre gli obiettivi dei passaggi, o memoria oltre $target_memory_kb kB):"
  printf '  %s\n' "${missed[@]}"
fi
echo "I dati di mevra_benchmark sono in $json_dir"
exit 0
