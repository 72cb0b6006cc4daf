#!/usr/bin/env bash
# Inputs the executables must refuse: each gets one line on stderr naming the problem and a
# non-zero exit (never a crash), and leaves nothing behind where it would have written. An
# unreadable save is the one input the game plays on with, leaving the file alone.
# usage: bad_inputs.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"; src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A stand-in home: a flag that fell back to the default data folder would write here.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME" "$work/outdir"
failures=0
count=0

# refused NAME EXPECTED-TEXT COMMAND...: exit 1..127, the first stderr line holds the text.
refused() {
  local name="$1" expected="$2"; shift 2
  count=$((count + 1))
  "$@" > "$work/out.txt" 2> "$work/err.txt"
  local code=$?
  local first
  first="$(head -n 1 "$work/err.txt")"
  if [ "$code" -ge 1 ] && [ "$code" -lt 128 ] && [[ "$first" == *"$expected"* ]]; then
    echo "ok   $name (exit $code: $first)"
  else
    echo "FAIL $name: exit $code, stderr: $(head -c 400 "$work/err.txt")"
    failures=$((failures + 1))
  fi
}

game="$bin/watersort"
refused "--data-dir with an empty path" "--data-dir needs a path" "$game" --headless --frames 2 --data-dir ""
refused "--content with an empty path" "--content needs a path" "$game" --headless --frames 2 --data-dir "$work/d" --content ""
refused "--screenshot with an empty path" "--screenshot needs a path" "$game" --frames 2 --data-dir "$work/d" --screenshot ""
refused "--screenshot with --headless" "does not work with --headless" \
  "$game" --headless --frames 2 --data-dir "$work/d" --screenshot "$work/shot.png"
count=$((count + 1))
if [ -z "$(ls -A "$HOME/data" 2>/dev/null)" ] && [ ! -e "$work/shot.png" ]; then
  echo "ok   nothing was written to the default data folder or the screenshot path"
else
  echo "FAIL something was written: $(find "$HOME" "$work/shot.png" 2>/dev/null | head)"
  failures=$((failures + 1))
fi
refused "--log-level with no such level" "--log-level takes debug, info, warning or error, got 'loud'" \
  "$game" --headless --frames 2 --data-dir "$work/d" --log-level loud
WATERSORT_LOG_LEVEL=verbose refused "WATERSORT_LOG_LEVEL with no such level" "WATERSORT_LOG_LEVEL takes debug" \
  "$game" --headless --frames 2 --data-dir "$work/d"
echo '{"withdraw": [{"ec": 0, "stauts": -2}]}' > "$work/scenario.json"
refused "--server with a misspelt answer" "is not a server scenario: withdraw[0] has no member \"stauts\"" \
  "$game" --headless --frames 2 --data-dir "$work/d" --server "$work/scenario.json"
# Checked before the window opens, so no display is needed.
WATERSORT_FONT="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc:4294967295" \
  refused "WATERSORT_FONT face past the int range" "is not a face number" \
  "$game" --frames 2 --data-dir "$work/d" --screenshot "$work/shot.png"

# A save that cannot be read may be whole: the game plays on, says why, and writes nothing over
# it (a folder in its place; /proc/self/mem fails reads with an I/O error, also for root).
for kind in folder io-error; do
  count=$((count + 1))
  data="$work/unreadable-$kind"
  mkdir -p "$data/Save"
  if [ "$kind" = folder ]; then mkdir "$data/Save/GameData.sav"; else ln -s /proc/self/mem "$data/Save/GameData.sav"; fi
  before="$(ls -la "$data/Save" | sed 1d | awk '{print $1, $NF}')"
  "$game" --headless --frames 120 --data-dir "$data" > /dev/null 2> "$data/log.txt"
  code=$?
  after="$(ls -la "$data/Save" | sed 1d | awk '{print $1, $NF}')"
  if [ "$code" -eq 0 ] && grep -q "cannot be read" "$data/log.txt" && grep -q "nothing is written this run" "$data/log.txt" \
     && [ "$before" = "$after" ]; then
    echo "ok   an unreadable save ($kind) is left as it was"
  else
    echo "FAIL unreadable save ($kind): exit $code, before [$before] after [$after]: $(grep RecordManager "$data/log.txt" | head -3)"
    failures=$((failures + 1))
  fi
done

levels="$bin/watersort-levels"
refused "levels generate --out naming a folder" "cannot write $work/outdir" \
  "$levels" generate --seed 3 --main-count 2 --challenge-count 1 --quiet --out "$work/outdir"
count=$((count + 1))
if [ -z "$(ls -A "$work/outdir")" ] && [ ! -e "$work/outdir.tmp" ]; then
  echo "ok   the folder is left as it was and no temporary file remains"
else
  echo "FAIL leftovers: $(ls -A "$work/outdir" "$work" | tr '\n' ' ')"
  failures=$((failures + 1))
fi
refused "levels generate --jobs 100000" "--jobs (1 to 256)" \
  "$levels" generate --seed 3 --main-count 2 --quiet --jobs 100000 --out "$work/db.json"
refused "levels check --jobs 100000" "--jobs takes 1 to 256" \
  "$levels" check "$src/content/puzzle_database.json" --jobs 100000

echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
