#!/usr/bin/env bash
# The peak memory of the real program through every operation over the whole
# archive: mevra in tmux at 80x25 on a copy of the archive, with the sound
# as a user has it (on, unless MEVRA_SOUND says otherwise; a start with no
# sound device still reads ALSA's configuration), its VmHWM read after each
# operation. Prints one line per operation, its
# name and the VmHWM in kB, then "max_rss" and the maximum resident size
# that /usr/bin/time reports once the program has ended through its menus;
# an operation whose screen did not come prints "?" and ends the run.
#   scripts/peak_memory.sh <mevra binary> <archive directory> <records>
set -uo pipefail

mevra=$(realpath "$1") archive=$2 records=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/mevra-memory-XXXXXX")
socket=$work/tmux.socket
tmux_() { tmux -S "$socket" "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

data=$work/data
mkdir -p "$data"
cp "$archive"/*.QPK "$data"
tmux_ -f /dev/null start-server \; set -g default-terminal tmux-256color \; set -g escape-time 0 \; set -g remain-on-exit on \; \
  new-session -d -s memory -x 80 -y 25 -c "$data" \
  "env MEVRA_DATA='$data' MEVRA_SOUND='${MEVRA_SOUND:-1}' /usr/bin/time -f %M -o '$work/max_rss' '$mevra'"

wait_for() {
  for ((i = 0; i < 600; i++)); do
    tmux_ capture-pane -p -t memory | grep -qF "$1" && return 0
    sleep 0.05
  done
  echo "  (lo schermo non mostra \"$1\")" >&2
  return 1
}
# step <text awaited> <keys...>
step() {
  local text=$1
  shift
  tmux_ send-keys -t memory "$@"
  wait_for "$text"
}
hwm() {
  local pid
  pid=$(cat "/proc/$(tmux_ display -p -t memory '#{pane_pid}')/task/"*/children 2>/dev/null | awk '{ print $1 }')
  [ -n "$pid" ] && awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
}
# measured <name> <step>...: the steps of one operation, then its line.
measured() {
  local name=$1
  shift
  if ! "$@"; then
    echo "$name ?"
    exit 0
  fi
  echo "$name $(hwm)"
}

start() {
  for ((i = 0; i < 100; i++)); do
    [ "$(tmux_ display -p -t memory '#{alternate_on}')" = 1 ] && break
    sleep 0.05
  done
  step "Esame alimenti" x || { tmux_ capture-pane -p -t memory >&2; return 1; }
}
search() {
  step "Alimento:" a Enter && tmux_ send-keys -t memory X Y Z Enter && sleep 1 && step "Esame alimenti" Enter &&
    step "Inserimento o modifica" e Enter && step "Selezione attuale di 0 dati" s Enter
}
new_selection() { step "Selezione attuale di $records dati" n Enter; }
reselect() {
  step "Quale utilizzo" r Enter && step "Limite Inf./Sup." 1 Enter && step "La condizione" u Enter &&
    step "Confermi" P A N E Enter && step "Selezione attuale di" s
}
sort_on_name() { new_selection && step "Quale utilizzo" o Enter && step "Selezione attuale di $records dati" 1 Enter; }
unique_on() { step "valori unici" u Enter && step "Selezione attuale di" "$1" Enter; }
unique_on_number() { new_selection && unique_on 0; }
totals() { new_selection && step "Records n." t Enter && step "Selezione attuale di" x; }
# KCal. X 1.1 into KCal.; 100 into Ca mg.
calculation() { step "Confermi" c Enter S X Enter N S 1 . 1 Enter N S && step "Selezione attuale di" S; }
fill() { step "Confermi" i Enter S 1 0 0 Enter N N N N N N N N S N && step "Selezione attuale di" S; }

measured avvio start
measured ricerca_alimento search
measured nuova new_selection
measured riseleziona reselect
measured ordina sort_on_name
measured unico_campo unique_on 1
measured unico_progressivo unique_on_number
measured totalizza totals
measured calcolo calculation
measured inserimento fill
# Leave the program through its menus, so that time reports its peak.
step "Esame alimenti" Escape && step "uscire dal programma" f Enter && tmux_ send-keys -t memory c Enter
for ((i = 0; i < 100; i++)); do
  [ -s "$work/max_rss" ] && break
  sleep 0.05
done
echo "max_rss $(grep -E '^[0-9]+$' "$work/max_rss" 2>/dev/null || echo '?')"
