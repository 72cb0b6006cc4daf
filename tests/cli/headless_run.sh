#!/usr/bin/env bash
# The headless game: runs N frames and quits through the quit path; refuses broken content.
set -u
bin="$1"; src="$2"
game="$bin/watersort"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() {  # name, condition result
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

"$game" --headless --frames 120 --log-level info --data-dir "$data" >/dev/null 2>"$data/log.txt"
check "120 headless frames exit 0" $?
grep -q "headless run ended after 120 frames" "$data/log.txt"
check "the run says how many frames it ran" $?

# The log's levels: by default only warnings and errors, never the record's contents; the
# game's own lines at info, its commentary and the saved record at debug; the flag over the
# environment variable.
"$game" --headless --autoplay 2 --data-dir "$data/quiet" >/dev/null 2>"$data/quiet.txt"
check "a default two-level autoplay exits 0" $?
! grep -q '^\[info\]\|^\[debug\]\|SaveGame\|"MaxCurLevelIndex"' "$data/quiet.txt"
result=$?
check "and writes no info, debug or record line to stderr ($(grep -c . "$data/quiet.txt") lines)" $result
WATERSORT_LOG_LEVEL=debug "$game" --headless --autoplay 2 --data-dir "$data/chatty" >/dev/null 2>"$data/debug.txt"
grep -q '^\[debug\]  ===SaveGame===' "$data/debug.txt" && grep -q '^\[info\] ' "$data/debug.txt"
check "WATERSORT_LOG_LEVEL=debug shows the saves and the plain log" $?
WATERSORT_LOG_LEVEL=debug "$game" --headless --frames 120 --log-level info --data-dir "$data/chatty" >/dev/null 2>"$data/info.txt"
grep -q '^\[info\] ' "$data/info.txt" && ! grep -q '^\[debug\]' "$data/info.txt"
check "--log-level info wins over the environment" $?

echo '{"LevelData": [{"FullBottleCount": 1, "EmptyBottleCount": 1, "BottleData": [{"WaterLayers": [{"Amount": 3, "ColorIndex": 0}]}]}], "Palette": [[1,0,0,1]]}' > "$data/broken.json"
"$game" --headless --frames 5 --data-dir "$data" --content "$data/broken.json" >/dev/null 2>"$data/err.txt"
code=$?
[ $code -ne 0 ] && grep -q "LevelData\[0\]" "$data/err.txt"
result=$?
check "broken content is refused with the level named (exit $code: $(head -c 200 "$data/err.txt"))" $result

"$game" --headless --frames -3 >/dev/null 2>&1
[ $? -ne 0 ]; check "negative frame count refused" $?
"$game" --lang fr --headless >/dev/null 2>&1
[ $? -ne 0 ]; check "unknown language refused" $?

echo "$((9 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
