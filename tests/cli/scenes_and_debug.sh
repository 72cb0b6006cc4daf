#!/usr/bin/env bash
# --scene and --debug on the command line: the prototype scene starts and draws a generated
# arrangement, a bad scene name is refused with the list of scenes, and --debug brings the
# console up (headless it only captures; with a window it draws over the game).
# usage: scenes_and_debug.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
game="$bin/watersort"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
checks=0
check() {  # name, result
  checks=$((checks + 1))
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

"$game" --scene nowhere >"$data/out.txt" 2>"$data/err.txt"
[ $? -eq 2 ]
check "an unknown scene is a usage error" $?
head -1 "$data/err.txt" | grep -q "^watersort: --scene takes one of loading, prototype; got 'nowhere'$"
check "its first line names the scenes" $?

"$game" --headless --scene prototype --frames 60 --log-level info --data-dir "$data" >/dev/null 2>"$data/log.txt"
check "60 headless frames of the prototype exit 0" $?
first_error="$(grep -m1 '^\[error\]\|^\[exception\]' "$data/log.txt")"
[ -z "$first_error" ]
check "the prototype logs no error${first_error:+ (first: $first_error)}" $?
! grep -q "Game Start" "$data/log.txt"
check "the prototype does not start the game" $?

"$game" --headless --debug --frames 300 --data-dir "$data" >/dev/null 2>"$data/log.txt"
check "a headless run with --debug exits 0" $?
first_error="$(grep -m1 '^\[error\]\|^\[exception\]' "$data/log.txt")"
[ -z "$first_error" ]
check "and logs no error${first_error:+ (first: $first_error)}" $?

if SDL_VIDEODRIVER=offscreen "$game" --scene prototype --screenshot "$data/proto.png" --frames 60 --data-dir "$data" \
    >/dev/null 2>"$data/shot.txt"; then
  [ -s "$data/proto.png" ]
  check "the prototype screenshot is written" $?
  ! grep -q "GL errors" "$data/shot.txt"
  check "the prototype draws without GL errors" $?
  SDL_VIDEODRIVER=offscreen "$game" --debug --screenshot "$data/debug.png" --frames 90 --data-dir "$data" \
    >/dev/null 2>"$data/shot.txt"
  check "a window run with --debug exits 0" $?
  ! grep -q "GL errors" "$data/shot.txt"
  check "the console draws without GL errors" $?
else
  grep -q "cannot start\|cannot open\|no OpenGL" "$data/shot.txt"
  check "no GL here: the window run says why" $?
fi

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
