#!/usr/bin/env bash
# Thirty levels played from a fresh data folder as a player would; the save file afterwards
# holds the progress, the coins the levels paid and the first level's envelope in the pool.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() { if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi; }

out="$("$bin/watersort" --headless --data-dir "$data" --autoplay 30 --frames 600000 2>"$data/log.txt")"
code=$?
echo "$out" | tail -n 3
check "autoplay exits 0" $code
echo "$out" | grep -qx "autoplay: won 30/30 levels"
check "it says it won 30/30 levels" $?
[ "$(echo "$out" | grep -c '^autoplay: level .* won in')" -eq 30 ]
check "one line per level" $?

save="$data/Save/GameData.sav"
json="$("$bin/watersort-save" dump "$save" 2>&1)"
check "the save file decrypts" $?
echo "$json" | grep -q '"MaxCurLevelIndex": *30[,}]'
check "MaxCurLevelIndex is 30" $?
echo "$json" | grep -Eq '"CashPool": *3\.88'
check "the first level's 3.88 is in the cash pool" $?
coins="$(echo "$json" | grep -Eo '"CoinCount": *[0-9]+' | grep -Eo '[0-9]+$')"
[ -n "$coins" ] && [ "$coins" -gt 0 ]
check "the levels paid coins ($coins)" $?

echo "$((7 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
