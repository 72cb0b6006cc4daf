#!/usr/bin/env bash
# The localization table parses strictly (three fields per row, unique keys, no empty
# translation) and translates every term the game shows; the checker itself rejects broken tables.
# usage: localization_csv.sh BIN_DIR SOURCE_DIR
set -u
bin="$1/watersort-loccheck"
src="$2"
fail=0
[ -x "$bin" ] || { echo "missing $bin (build the watersort-loccheck target)"; exit 1; }

if ! "$bin" "$src/content/localization.csv" "$src/tools/locterms.txt"; then
  echo "FAIL: content/localization.csv"
  fail=1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

expect() {  # expect good|bad NAME CONTENT
  local want="$1" name="$2"
  printf '%s' "$3" > "$tmp/$name.csv"
  if "$bin" "$tmp/$name.csv" > "$tmp/$name.out" 2>&1; then got=good; else got=bad; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name: expected $want, checker said $got"; cat "$tmp/$name.out"; fail=1
  fi
}

expect good quoting $'Key,English,Chinese\r\nA,"Hello, ""friend""",你好\r\nB,"two\nlines",两行\r\n'
expect good no_final_newline $'Key,English,Chinese\nA,One,一'
expect bad duplicate_key $'Key,English,Chinese\nA,One,一\nA,Two,二\n'
expect bad two_fields $'Key,English,Chinese\nA,One\n'
expect bad four_fields $'Key,English,Chinese\nA,One,一,extra\n'
expect bad empty_english $'Key,English,Chinese\nA,,一\n'
expect bad blank_chinese $'Key,English,Chinese\nA,One,"  "\n'
expect bad open_quote $'Key,English,Chinese\nA,"One,一\n'
expect bad stray_quote $'Key,English,Chinese\nA,O"ne,一\n'
expect bad wrong_header $'Key,English,French\nA,One,Un\n'
expect bad blank_line $'Key,English,Chinese\nA,One,一\n\nB,Two,二\n'
expect bad bad_key $'Key,English,Chinese\nA B,One,一\n'
expect bad not_utf8 $'Key,English,Chinese\nA,One,\xff\xfe\n'

# A required term that the table lacks is reported.
printf 'Key,English,Chinese\nA,One,一\n' > "$tmp/small.csv"
printf 'A\tSomePage\nB\tOtherPage\n' > "$tmp/terms.txt"
if "$bin" "$tmp/small.csv" "$tmp/terms.txt" > "$tmp/terms.out" 2>&1 || ! grep -q "missing term 'B'" "$tmp/terms.out"; then
  echo "FAIL: a missing term was not reported"; cat "$tmp/terms.out"; fail=1
fi

if [ "$fail" -ne 0 ]; then echo "0 passed, 1 failed"; exit 1; fi
echo "localization table checks passed"
