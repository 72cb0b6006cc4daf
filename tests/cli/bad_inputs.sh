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
mkfifo "$work/font.fifo"
WATERSORT_FONT="$work/font.fifo" \
  refused "WATERSORT_FONT naming a FIFO" "WATERSORT_FONT: $work/font.fifo is a FIFO, not a regular file" \
  timeout 20 "$game" --frames 2 --data-dir "$work/d" --screenshot "$work/shot.png"
# A font damaged by flipped bytes: in its tables it does not open, in its glyphs it opens and
# draws nothing. Either way the log says so (the window runs off screen for this).
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
if [ -f "$font" ]; then
  for damage in tables glyphs; do
    count=$((count + 1))
    python3 - "$font" "$work/damaged-$damage.ttc" "$damage" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
spots = range(0, 400) if sys.argv[3] == "tables" else range(2000, len(data), 97)
for i in spots:
    data[i] ^= 0x5A
open(sys.argv[2], "wb").write(data)
PY
    WATERSORT_FONT="$work/damaged-$damage.ttc" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      timeout 120 "$game" --frames 10 --data-dir "$work/font-$damage" --screenshot "$work/font-$damage.png" \
      > "$work/font-$damage.log" 2>&1
    code=$?
    if [ "$code" -eq 0 ] && grep -q "TextCache: .*damaged-$damage.ttc.*texts will not be drawn" "$work/font-$damage.log"; then
      echo "ok   a font damaged in its $damage is named in the log"
    else
      echo "FAIL font damaged in its $damage: exit $code: $(grep -m1 TextCache "$work/font-$damage.log")"
      failures=$((failures + 1))
    fi
  done
fi
# A flag where a value belongs is refused, not taken as the value.
cd "$work" || exit 1
for flag in --data-dir --content --screenshot --frames --lang --taps; do
  refused "$flag followed by a flag" "$flag needs a value, got the flag '--headless'" \
    timeout 20 "$game" "$flag" --headless --frames 2
done
cd - > /dev/null || exit 1
count=$((count + 1))
if [ ! -e "$work/--headless" ]; then
  echo "ok   no folder named --headless was made"
else
  echo "FAIL a folder named --headless was made"; failures=$((failures + 1))
fi

# A save that cannot be read may be whole: the game plays on, says why, and writes nothing over
# it (a folder in its place; /proc/self/mem fails reads with an I/O error, also for root).
# A FIFO there must not block the start: it is refused as it is, no writer waited for.
for kind in folder io-error fifo; do
  count=$((count + 1))
  data="$work/unreadable-$kind"
  mkdir -p "$data/Save"
  case "$kind" in
    folder) mkdir "$data/Save/GameData.sav" ;;
    io-error) ln -s /proc/self/mem "$data/Save/GameData.sav" ;;
    fifo) mkfifo "$data/Save/GameData.sav" ;;
  esac
  before="$(ls -la "$data/Save" | sed 1d | awk '{print $1, $NF}')"
  timeout 60 "$game" --headless --frames 120 --data-dir "$data" > /dev/null 2> "$data/log.txt"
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

# Unlock lists no play makes, with a selection set: the game repairs them on load and the
# spending autoplayer finishes its levels (it used to stay in the shop for good).
i=0
for record in \
  '{"CoinCount":99999,"SelectedBottleName":"default","UnlockedBottleNames":[],"SelectedBgName":"default","UnlockBgNames":["default"],"SelectCapName":"default","UnlockedCapNames":["default"]}' \
  '{"CoinCount":99999,"SelectedBottleName":"default","UnlockedBottleNames":[null],"SelectedBgName":"default","UnlockBgNames":[null],"SelectCapName":"default","UnlockedCapNames":["default"]}' \
  '{"CoinCount":99999,"SelectedBottleName":"Crystal","UnlockedBottleNames":["default"],"SelectedBgName":null,"UnlockBgNames":["default"],"SelectCapName":"default","UnlockedCapNames":[null,"default"]}'; do
  i=$((i + 1)); count=$((count + 1))
  data="$work/unlocks-$i"
  mkdir -p "$data/Save"
  echo "$record" | "$bin/watersort-save" pack - "$data/Save/GameData.sav" > /dev/null
  last="$(timeout 300 "$game" --headless --data-dir "$data" --autoplay 3 --economy 2> "$data/log.txt" | tail -n 1)"
  code=${PIPESTATUS[0]}
  if [ "$last" = "autoplay: won 3/3 levels" ] && grep -q "unlock lists repaired" "$data/log.txt"; then
    echo "ok   unlock lists repaired and played ($i)"
  else
    echo "FAIL unlock lists ($i): exit $code, last line '$last': $(grep -m2 'repaired\|stuck' "$data/log.txt")"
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
