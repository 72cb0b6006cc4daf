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

"$game" --headless --frames 120 --data-dir "$data" >/dev/null 2>"$data/log.txt"
check "120 headless frames exit 0" $?
grep -q "headless run ended after 120 frames" "$data/log.txt"
check "the run says how many frames it ran" $?

echo '{"LevelData": [{"FullBottleCount": 1, "EmptyBottleCount": 1, "BottleData": [{"WaterLayers": [{"Amount": 3, "ColorIndex": 0}]}]}], "Palette": [[1,0,0,1]]}' > "$data/broken.json"
"$game" --headless --frames 5 --data-dir "$data" --content "$data/broken.json" >/dev/null 2>"$data/err.txt"
code=$?
[ $code -ne 0 ] && grep -q "LevelData\[0\]" "$data/err.txt"
check "broken content is refused with the level named (exit $code: $(head -c 200 "$data/err.txt"))" $?

"$game" --headless --frames -3 >/dev/null 2>&1
[ $? -ne 0 ]; check "negative frame count refused" $?
"$game" --lang fr --headless >/dev/null 2>&1
[ $? -ne 0 ]; check "unknown language refused" $?

echo "$((5 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
