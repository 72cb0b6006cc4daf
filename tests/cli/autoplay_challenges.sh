#!/usr/bin/env bash
# Forty levels with the challenge modes: the day's challenge and every normal challenge as it
# unlocks are played through their pages and won; the save file shows the progress the printed
# counts imply, and a plain autoplay closes the normal challenges' previews and plays on.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() { if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi; }

out="$("$bin/watersort" --headless --data-dir "$data/a" --autoplay 40 --challenges --frames 1500000 2>"$data/log.txt")"
check "autoplay with challenges exits 0" $?
echo "$out" | tail -n 2
[ "$(echo "$out" | tail -n 2 | head -n 1)" = "autoplay: challenges won 1, normal challenges won 5" ]
check "it won the day's challenge and the five normal challenges unlocked by level 40" $?
echo "$out" | tail -n 1 | grep -qx "autoplay: won 40/40 levels"
check "the last line is the usual one" $?
[ "$(echo "$out" | grep -c '^autoplay: level .* won in')" -eq 40 ]
check "challenge levels are not counted as main levels" $?

json="$("$bin/watersort-save" dump "$data/a/Save/GameData.sav" 2>&1)"
check "the save file decrypts" $?
echo "$json" | grep -Eq '"MaxCurLevelIndex": *40[,}]'
check "back on the main sequence at 40" $?
echo "$json" | grep -Eq '"GETRewardTimes": *1[,}]'
check "one sign-in challenge won" $?
echo "$json" | grep -Eq '"NormalChallengeIndex": *5[,}]'
check "five normal challenges won" $?
echo "$json" | tr -d ' \n' | grep -q '"NormalChallengeRewardGet":{"0":true,"1":true,"2":true,"3":true,"4":true}'
check "their five rewards taken" $?

out="$("$bin/watersort" --headless --data-dir "$data/b" --autoplay 16 --frames 800000 2>>"$data/log.txt")"
check "plain autoplay past the first unlocks exits 0" $?
echo "$out" | grep -qx "autoplay: won 16/16 levels"
check "it says it won 16/16 levels" $?
echo "$out" | grep -q "challenges won"
[ $? -ne 0 ]
check "no challenge line without --challenges" $?

"$bin/watersort" --headless --data-dir "$data/c" --challenges >/dev/null 2>&1
[ $? -ne 0 ]
check "--challenges alone is refused" $?

[ "$failures" -eq 0 ] && echo "autoplay_challenges: all checks passed"
exit "$failures"
