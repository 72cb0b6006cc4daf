#!/usr/bin/env bash
# Session recording and replay: a recorded headless economy run and a recorded window run each
# replay with no window to the same saved record (the clock's members aside) and the same board;
# files that are not sessions of this content, and a replay into a folder holding a save, get a
# one-line refusal.
# usage: session_replay.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
game="$bin/watersort"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
mkdir -p "$HOME"
failures=0
checks=0
check() {  # name, result
  checks=$((checks + 1))
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

# The record as JSON without the members that follow the wall clock.
record() {
  "$bin/watersort-save" dump "$1" | python3 -c '
import json, sys
r = json.load(sys.stdin)
for k in ("lastLoginDay", "offLineTime"):
    r.pop(k, None)
print(json.dumps(r, sort_keys=True))'
}

# same NAME RECORDED-DIR REPLAY-DIR RECORDED-OUT REPLAY-OUT
same() {
  local a b
  a="$(record "$2/Save/GameData.sav")"; b="$(record "$3/Save/GameData.sav")"
  [ -n "$a" ] && [ "$a" = "$b" ]
  check "$1: the replay saved the same record" $?
  [ "$a" = "$b" ] || diff <(echo "$a" | tr ',' '\n') <(echo "$b" | tr ',' '\n') | head -10
  diff <(sed -n '/^moves=/,$p' "$4") <(sed -n '/^moves=/,$p' "$5") >/dev/null && grep -q '^bottle 0 ' "$5"
  check "$1: and ends on the same board" $?
}

# replayed NAME SESSION DATA-DIR: plays the session with no window into DATA-DIR, its output
# beside it (DATA-DIR.out, DATA-DIR.err).
replayed() {
  "$game" --headless --replay "$2" --data-dir "$3" >"$3.out" 2>"$3.err"
  local code=$?
  check "$1: the replay exits 0 ($(head -1 "$3.err"))" $code
}

# A headless economy run that starts from a record already under way (two levels played), so
# the session's starting record matters, against the simulated server, whose scripted answers
# (a refusal, a failed request) and kept state go into the session too.
"$game" --headless --autoplay 2 --data-dir "$work/eco" >/dev/null 2>&1
echo '{"withdraw": [{"ec": 0, "status": -2}, {"fail": true}]}' > "$work/scenario.json"
"$game" --headless --autoplay 4 --economy --server "$work/scenario.json" --data-dir "$work/eco" \
  --record-session "$work/eco.session" >"$work/eco.out" 2>"$work/eco.err"
check "a recorded economy run exits 0" $?
grep -q "^session: [0-9]* frames recorded to $work/eco.session$" "$work/eco.out"
check "it says where the session went" $?
replayed "economy run" "$work/eco.session" "$work/eco-replay"
same "economy run" "$work/eco" "$work/eco-replay" "$work/eco.out" "$work/eco-replay.out"
grep -q '"answered": [1-9]' "$work/eco/SimulatedServer.json" &&
  cmp -s "$work/eco/SimulatedServer.json" "$work/eco-replay/SimulatedServer.json"
check "economy run: the server was asked and the replay left it as the run did" $?

# A window run: real frame times, a real window size; the autoplay presses through the window's input.
if SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --size 600x1000 --autoplay 1 --data-dir "$work/win" \
    --record-session "$work/win.session" >"$work/win.out" 2>"$work/win.err"; then
  python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); assert s["size"] == [600, 1000], s["size"]' "$work/win.session"
  check "the window run's session holds its window size" $?
  replayed "window run" "$work/win.session" "$work/win-replay"
  same "window run" "$work/win" "$work/win-replay" "$work/win.out" "$work/win-replay.out"
elif grep -q "cannot start\|cannot open\|no OpenGL" "$work/win.err"; then
  echo "skip the window run: no window here ($(head -1 "$work/win.err"))"
else
  check "the recorded window run exits 0 ($(head -3 "$work/win.err" | tr '\n' ' '))" 1
fi

# Refusals: one line on stderr, a non-zero exit, nothing played.
refused() {  # name, expected text, session file [, data folder]
  "$game" --headless --replay "$3" --data-dir "${4:-$work/refused}" >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  [ $code -ge 1 ] && [ $code -lt 128 ] && [ "$(grep -c . "$work/err.txt")" -eq 1 ] && grep -q "$2" "$work/err.txt" &&
    [ ! -e "$work/refused/Save/GameData.sav" ]
  local refused=$?
  check "$1 is refused (exit $code: $(head -1 "$work/err.txt"))" $refused
}
echo 'not json' > "$work/garbage.session"
refused "a file that is no JSON" "is not a session this game can replay: it is not JSON" "$work/garbage.session"
echo '{"levels": [1, 2]}' > "$work/foreign.session"
refused "another program's JSON" "it is not a watersort session" "$work/foreign.session"
python3 -c '
import json, sys
s = json.load(open(sys.argv[1])); s["content"] = "0" * 16
json.dump(s, open(sys.argv[2], "w"))' "$work/eco.session" "$work/other.session"
refused "a session of other content" "was recorded on other content" "$work/other.session"
python3 -c '
import json, sys
s = json.load(open(sys.argv[1])); s["frames"][0]["pointer"] = [["down", 1, 2]]
json.dump(s, open(sys.argv[2], "w"))' "$work/eco.session" "$work/bent.session"
refused "a touch cut short" "a touch is not" "$work/bent.session"
refused "a missing file" "cannot be read" "$work/none.session"
refused "a replay into a folder holding a save" "holds a save or settings already" "$work/eco.session" "$work/eco"

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
