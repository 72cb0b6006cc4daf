#!/usr/bin/env bash
# watersort-levels check: passes on the committed content and prints its summary; copies broken
# in three ways (an unsolvable level, a colour that no longer totals 4, a step limit below the
# solution) fail with a non-zero status and name the list and level.
set -euo pipefail
BIN="$1"
SRC="$2"
TOOL="$BIN/watersort-levels"
CONTENT="$SRC/content/puzzle_database.json"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

if ! "$TOOL" check "$CONTENT" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
    cat "$WORK/out.txt" "$WORK/err.txt"
    fail "check of the committed content failed"
fi
cat "$WORK/out.txt"
grep -q "^content OK" "$WORK/out.txt" || fail "no success line"
grep -Eq "^LevelData +[0-9]+" "$WORK/out.txt" || fail "no summary row for the main levels"
grep -Eq "^ChallengeLevelData +[0-9]+" "$WORK/out.txt" || fail "no summary row for the challenge levels"
grep -q "slowest" "$WORK/out.txt" || fail "no slowest level in the summary"

# One level per line: main level i sits on line i + 3, challenge level k right after its list's opening line.
main_line() { echo $(($1 + 3)); }
challenge_line() { echo $(($(grep -n '^  "ChallengeLevelData": \[' "$CONTENT" | cut -d: -f1) + 1 + $1)); }

expect_failure() {  # name, file, expected text...
    local name="$1" file="$2"
    shift 2
    local status=0
    "$TOOL" check "$file" >"$WORK/$name.out" 2>"$WORK/$name.err" || status=$?
    [ "$status" -ne 0 ] || fail "$name: check passed on a broken file"
    for text in "$@"; do
        grep -qF -- "$text" "$WORK/$name.err" || { cat "$WORK/$name.err"; fail "$name: message lacks '$text'"; }
    done
    echo "ok: $name fails (status $status) naming $1"
}

# Level 7 with its empty bottles taken away: every bottle full, no pour possible.
sed "$(main_line 7)s/\"EmptyBottleCount\":2/\"EmptyBottleCount\":0/" "$CONTENT" >"$WORK/unsolvable.json"
cmp -s "$CONTENT" "$WORK/unsolvable.json" && fail "unsolvable: edit did not apply"
expect_failure unsolvable "$WORK/unsolvable.json" "LevelData[7]" "cannot be finished without the extra bottle"

# Level 12 with one unit more of some colour.
sed "$(main_line 12)s/\"Amount\":1,/\"Amount\":2,/" "$CONTENT" >"$WORK/colour.json"
cmp -s "$CONTENT" "$WORK/colour.json" && fail "colour: edit did not apply"
expect_failure colour "$WORK/colour.json" "LevelData[12]" "totals"

# Challenge level 1 is a step challenge; two steps cannot finish it.
sed "$(challenge_line 1)s/\"steps\":[0-9]*/\"steps\":2/" "$CONTENT" >"$WORK/steps.json"
cmp -s "$CONTENT" "$WORK/steps.json" && fail "steps: edit did not apply"
expect_failure steps "$WORK/steps.json" "ChallengeLevelData[1]" "steps 2 leave no spare move"

# The palette figures are printed, and a near-black water colour fails by its lightness and by
# the pair it can no longer be told from.
grep -Eq "^palette: .*lowest L\* [0-9.]+ .*deuteranopia [0-9.]+ .*families:.*orange.*pink" "$WORK/out.txt" ||
    fail "no palette figures in the summary"
palette_line=$(($(grep -n '^  "Palette": \[' "$CONTENT" | cut -d: -f1) + 1))
sed "${palette_line}s/.*/    [0.05,0.04,0.06,1.0],/" "$CONTENT" >"$WORK/dark.json"
cmp -s "$CONTENT" "$WORK/dark.json" && fail "dark: edit did not apply"
expect_failure dark "$WORK/dark.json" "Palette[0]" "colour 0 has L* " "need at least 35.0"

# A file that is not there, and one that is not JSON.
expect_failure missing "$WORK/nothing.json" "cannot open"
echo '{"LevelData": [' >"$WORK/truncated.json"
expect_failure truncated "$WORK/truncated.json" "not valid JSON"
echo "PASS"
