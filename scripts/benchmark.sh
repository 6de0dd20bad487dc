#!/usr/bin/env bash
# The program's speed against what a user could do instead: builds
# build-bench (Release), generates a full archive of 31999 records, times
# the program's operations on it with mevra_benchmark, times grep, sort, awk
# and sqlite3 doing the same work on the same bytes as whole processes, and
# measures the peak memory of the real program on that archive in tmux.
# Prints one table; the exit status is 0 even when a target is missed.
#   scripts/benchmark.sh            (MEVRA_BENCH_RUNS=21: runs of each tool)
set -euo pipefail
export LC_ALL=C

source "$(dirname "$0")/setup.sh"
packages=(libbenchmark-dev sqlite3 mawk time tmux)
install_missing

runs=${MEVRA_BENCH_RUNS:-21}
records=31999
target_ratio=2
target_memory_kb=$((6 * 1024))
build_dir=$root/build-bench

# Release, at -O2: -O3 brings g++ 12's false -Wrestrict warnings on std::string.
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DMEVRA_BENCHMARK=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target mevra mevra_benchmark make_archive >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/mevra-benchmark-XXXXXX")
socket=$work/tmux.socket
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

archive=$work/archive
mkdir -p "$archive"
"$build_dir/make_archive" --generate "$records" "$root/data/alimenti.csv" "$archive" >/dev/null
rec=$archive/ALIMENTI.QPK

# ---- the program, in process -------------------------------------------------
# Each operation is timed just before its tools, so that both meet the same
# load on a shared machine. our_ms <name>: mevra_benchmark on that operation
# alone, 5 repetitions; its median in ms is added to "ours" as "name time",
# and a run that did not do what its script asks for to "failed".
json_dir=$build_dir/benchmark
rm -rf "$json_dir"
mkdir -p "$json_dir"
ours="" failed=""
our_ms() {
  local name=$1 json=$json_dir/$1.json
  "$build_dir/mevra_benchmark" "$archive" --benchmark_filter="^$name/" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json >/dev/null
  ours+=$(sqlite3 :memory: "SELECT replace(json_extract(value, '$.run_name'), '/real_time', ''),
                                   printf('%.3f', json_extract(value, '$.real_time'))
                            FROM json_each(readfile('$json'), '$.benchmarks')
                            WHERE json_extract(value, '$.aggregate_name') = 'median';" | tr '|' ' ')$'\n'
  failed+=$(sqlite3 :memory: "SELECT DISTINCT replace(json_extract(value, '$.run_name'), '/real_time', '') || ': ' ||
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
restore_db() { cp "$work/pristine.db" "$db"; }

# time_ms <prepare> <command...>: the command run $runs times as a whole
# process, its output thrown away, after <prepare> (not timed); the median
# wall time in ms.
time_ms() {
  local prepare=$1
  shift
  local times=() start end
  for ((i = 0; i < runs; i++)); do
    "$prepare"
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null
    end=${EPOCHREALTIME/./}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v m=$((runs / 2 + 1)) 'NR == m { printf "%.3f", $1 / 1000 }'
}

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
declare -A plain_tool plain_time sqlite_time
measure() {
  local name=$1 tool=$2 command=$3 query=$4 prepare=${5:-:}
  echo "Misuro $name..."
  our_ms "$name"
  plain_tool[$name]=$tool
  plain_time[$name]=$(eval "time_ms : $command")
  sqlite_time[$name]=$(time_ms "$prepare" sql "$query")
}
echo "Misuro avvio..."
our_ms avvio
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
measure calcolo "awk >file" awk_calculation "UPDATE alimenti SET kcal = round(kcal * 1.1)" restore_db
measure inserimento "awk >file" awk_fill "UPDATE alimenti SET ca = 100" restore_db
# The bare per-record writes are compared with the same fill by awk; they
# are a reference, not an operation with a target.
echo "Misuro inserimento_minimo..."
our_ms inserimento_minimo
plain_tool[inserimento_minimo]=${plain_tool[inserimento]}
plain_time[inserimento_minimo]=${plain_time[inserimento]}
sqlite_time[inserimento_minimo]=${sqlite_time[inserimento]}
measure visualizza "awk" awk_listing "SELECT * FROM alimenti"
echo "Misuro editor_pagine..."
our_ms editor_pagine

# ---- the peak memory of the real program -------------------------------------
# mevra in tmux at 80x25 on a copy of the archive: start, the intake search
# over the whole archive, a new selection and a reselection pass confirmed;
# then "Ordina" and "Unico" on field 0 over the whole archive.
echo "Misuro la memoria di mevra..."
data=$work/data
mkdir -p "$data"
cp "$archive"/*.QPK "$data"
tmux_() { tmux -S "$socket" "$@"; }
tmux_ -f /dev/null start-server \; set -g default-terminal tmux-256color \; set -g escape-time 0 \; \
  new-session -d -s bench -x 80 -y 25 -c "$data" \
  "env MEVRA_DATA='$data' MEVRA_SOUND=0 /usr/bin/time -f %M -o '$work/max_rss' '$build_dir/mevra'"
wait_for() {
  for ((i = 0; i < 300; i++)); do
    tmux_ capture-pane -p -t bench | grep -qF "$1" && return 0
    sleep 0.1
  done
  echo "  (lo schermo non mostra \"$1\")" >&2
  return 1
}
step() {
  local text=$1
  shift
  tmux_ send-keys -t bench "$@"
  wait_for "$text"
}
search_and_reselect() {
  for ((i = 0; i < 100; i++)); do
    [ "$(tmux_ display -p -t bench '#{alternate_on}')" = 1 ] && break
    sleep 0.1
  done
  step "Esame alimenti" x || return 1
  step "Alimento:" a Enter || return 1
  tmux_ send-keys -t bench X Y Z Enter
  sleep 1
  step "Esame alimenti" Enter || return 1
  step "Inserimento o modifica" e Enter || return 1
  step "Selezione attuale di 0 dati" s Enter || return 1
  step "Selezione attuale di $records dati" n Enter || return 1
  step "Quale utilizzo" r Enter || return 1
  step "Limite Inf./Sup." 1 Enter || return 1
  step "La condizione" u Enter || return 1
  step "Confermi" P A N E Enter || return 1
  step "Selezione attuale di" s || return 1
}
sort_and_unique() {
  step "Selezione attuale di $records dati" n Enter || return 1
  step "Quale utilizzo" o Enter || return 1
  step "Selezione attuale di $records dati" 1 Enter || return 1
  step "valori unici" u Enter || return 1
  step "Selezione attuale di $records dati" 0 Enter || return 1
}
mevra_hwm() {
  local pid
  pid=$(cat "/proc/$(tmux_ display -p -t bench '#{pane_pid}')/task/"*/children 2>/dev/null | awk '{ print $1 }')
  [ -n "$pid" ] && awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
}
hwm_search_kb="" hwm_sort_kb=""
if search_and_reselect; then
  hwm_search_kb=$(mevra_hwm)
  if sort_and_unique; then hwm_sort_kb=$(mevra_hwm); fi
  # Leave the program through its menus, so that time reports its peak.
  step "Esame alimenti" Escape &&
    step "uscire dal programma" f Enter &&
    tmux_ send-keys -t bench c Enter
  for ((i = 0; i < 50; i++)); do
    [ -s "$work/max_rss" ] && break
    sleep 0.1
  done
fi
rss_kb=$(grep -E '^[0-9]+$' "$work/max_rss" 2>/dev/null || true)

# ---- the table ---------------------------------------------------------------
missed=()
echo
echo "Archivio generato: $records record, $(stat -c %s "$rec") byte; tempi mediani in ms"
printf '%-24s %10s  %-14s %10s %10s %8s %8s\n' "operazione" "mevra" "strumento" "tempo" "sqlite3" "x strum." "x sqlite"
while read -r name time; do
  if [ -z "${plain_time[$name]:-}" ]; then
    printf '%-24s %10s  %-14s %10s %10s %8s %8s\n' "$name" "$time" "-" "-" "-" "-" "-"
    continue
  fi
  ratio_plain=$(awk -v a="$time" -v b="${plain_time[$name]}" 'BEGIN { printf "%.2f", a / b }')
  ratio_sqlite=$(awk -v a="$time" -v b="${sqlite_time[$name]}" 'BEGIN { printf "%.2f", a / b }')
  mark=""
  if [ "$name" != inserimento_minimo ] && awk -v r="$ratio_plain" -v t="$target_ratio" 'BEGIN { exit !(r > t) }'; then
    mark=" *"
    missed+=("$name: $ratio_plain volte ${plain_tool[$name]}")
  fi
  printf '%-24s %10s  %-14s %10s %10s %8s %8s%s\n' "$name" "$time" "${plain_tool[$name]}" "${plain_time[$name]}" \
    "${sqlite_time[$name]}" "$ratio_plain" "$ratio_sqlite" "$mark"
done < <(grep . <<<"$ours")
declare -A our_time
while read -r name time; do our_time[$name]=$time; done < <(grep . <<<"$ours")
if [ -n "${our_time[inserimento_minimo]:-}" ]; then
  echo
  echo "Contro la sola scrittura record per record (inserimento_minimo: pread e pwrite per record, fsync):"
  for name in calcolo inserimento; do
    awk -v n="$name" -v a="${our_time[$name]:-0}" -v b="${our_time[inserimento_minimo]}" \
      'BEGIN { printf "  %-12s %.2f volte\n", n, a / b }'
  done
fi
echo
echo "Memoria di punta di mevra (VmHWM), obiettivo sotto $target_memory_kb kB:"
echo "  dopo avvio, ricerca alimento, selezione e riselezione: ${hwm_search_kb:-?} kB"
echo "  dopo anche Ordina e Unico sul progressivo:             ${hwm_sort_kb:-?} kB"
echo "  max RSS dell'intera esecuzione (time):                 ${rss_kb:-?} kB"
while IFS= read -r line; do
  [ -n "$line" ] && missed+=("non misurato, $line")
done <<<"$failed"
peak=${rss_kb:-${hwm_sort_kb:-${hwm_search_kb:-}}}
if [ -z "$peak" ]; then
  missed+=("memoria: non misurata")
elif [ "$peak" -ge "$target_memory_kb" ]; then
  missed+=("memoria: $peak kB")
fi
echo
if [ ${#missed[@]} -eq 0 ]; then
  echo "Obiettivi raggiunti: ogni operazione entro $target_ratio volte lo strumento più veloce, memoria sotto 6 MB."
else
  echo "Obiettivi mancati (* nella tabella; rapporto oltre $target_ratio o memoria oltre 6 MB):"
  printf '  %s\n' "${missed[@]}"
fi
echo "I dati di mevra_benchmark sono in $json_dir"
exit 0
