#!/usr/bin/env bash
# The English and the Italian manual pages name the same options, settings,
# files and exit statuses, and have the same sections and entries, so that
# one cannot be changed without the other.
set -euo pipefail
english=$1
italian=$2
status=0

# names <page> <kind>: the sorted names of that kind the page mentions.
names() {
  local text
  text=$(sed 's/\\-/-/g' "$1")
  case $2 in
    options) grep -oE '(^|[^A-Za-z0-9_-])--?[a-zA-Z][a-z]*' <<<"$text" | grep -oE -- '--?[a-zA-Z][a-z]*' ;;
    settings) grep -oE '\b(MEVRA_[A-Z_]+|XDG_DATA_HOME|HOME)\b' <<<"$text" ;;
    files) grep -oE '[A-Za-z0-9#./_-]*[A-Za-z0-9#_-]\.(QPK|CSV|PRN|MLM|lock|1)\b|/usr/[a-z/]+' <<<"$text" ;;
    statuses) sed -n '/^\.SH \(EXIT STATUS\|STATO DI USCITA\)/,/^\.SH [^ES]/p' <<<"$text" | grep -oE '\b[0-9]+\b' ;;
    sections) grep -c '^\.SH' <<<"$text" ;;
    entries) grep -c '^\.TP' <<<"$text" ;;
  esac | sort -u
}

for kind in options settings files statuses sections entries; do
  if ! diff <(names "$english" "$kind") <(names "$italian" "$kind") >/tmp/manual_pages_$$.diff; then
    echo "the two pages differ in their $kind (< English, > Italian):"
    cat /tmp/manual_pages_$$.diff
    status=1
  fi
done
rm -f /tmp/manual_pages_$$.diff
[ $status = 0 ] && echo "both pages name the same options, settings, files and exit statuses"
exit $status
