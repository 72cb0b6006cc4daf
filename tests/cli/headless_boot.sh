#!/usr/bin/env bash
# The whole start-up with no window: the loading scene, the game scene and its pages, 600 frames,
# a clean exit and the save file in the data folder; and a headless run loads none of the
# window's libraries (on the desktop they come with the window module, loaded only for a window).
# usage: headless_boot.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
game="$bin/watersort"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() {  # name, result
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

"$game" --headless --frames 600 --log-level info --data-dir "$data" >"$data/out.txt" 2>"$data/log.txt"
check "600 headless frames exit 0" $?
grep -q "^\[info\] Game Start$" "$data/log.txt"
check "the loading scene started" $?
[ -s "$data/Save/GameData.sav" ]
check "the save file was written to the data folder" $?
first_error="$(grep -m1 '^\[error\]\|^\[exception\]' "$data/log.txt")"
[ -z "$first_error" ]
check "no error or exception was logged${first_error:+ (first: $first_error)}" $?

LD_DEBUG=files "$game" --headless --frames 5 --data-dir "$data" >/dev/null 2>"$data/libs.txt"
loaded="$(grep -o 'file=lib\(SDL2[^ ]*\|GLESv2[^ ]*\|EGL[^ ]*\|GLX[^ ]*\|png16[^ ]*\)' "$data/libs.txt" | sort -u | tr '\n' ' ')"
[ -z "$loaded" ]
check "a headless run loads no window library${loaded:+ (loaded: $loaded)}" $?

echo "$((5 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
