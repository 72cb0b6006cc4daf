#!/usr/bin/env bash
# The headless rules runner: board printouts for known touch lists, and one-line failures.
set -u
bin="$1"; src="$2"
game="$bin/watersort"
fixture="$src/tests/fixtures/rules_runner.json"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
cases=0

run() { "$game" --headless --data-dir "$data" --content "$fixture" "$@" 2>/dev/null; }

expect() {  # name, expected output, runner arguments...
  local name="$1" want="$2"; shift 2
  local got
  cases=$((cases + 1))
  got="$(run "$@")"
  if [ "$got" != "$want" ]; then
    echo "FAIL $name"; echo "--- want"; echo "$want"; echo "--- got"; echo "$got"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

expect_error() {  # name, runner arguments (without --headless)...
  local name="$1"; shift
  local out err code
  cases=$((cases + 1))
  err="$("$game" "$@" 2>&1 >/dev/null)"; code=$?
  if [ $code -eq 0 ] || [ "$(printf '%s' "$err" | grep -c .)" -lt 1 ]; then
    echo "FAIL $name (exit $code, stderr: $err)"; failures=$((failures + 1))
  else
    echo "ok   $name: $(printf '%s' "$err" | head -n 1)"
  fi
}

# A timed flow carries exactly the booked units, however its frames fall.
expect "worked pour" "moves=1 done=false selected=none
bottle 0 Normal: 0:1.00
bottle 1 Normal: 1:3.00
bottle 2 Normal: 0:3.00
bottle 3 Normal: 1:1.00
bottle 4 Normal:" --level 0 --taps 0,1

expect "worked pour and undo" "moves=0 done=false selected=none
bottle 0 Normal: 0:1.00 1:2.00
bottle 1 Normal: 1:1.00
bottle 2 Normal: 0:3.00
bottle 3 Normal: 1:1.00
bottle 4 Normal:" --level 0 --taps 0,1,u

expect "selection shows" "moves=0 done=false selected=2
bottle 0 Normal: 0:1.00 1:2.00
bottle 1 Normal: 1:1.00
bottle 2 Normal: 0:3.00
bottle 3 Normal: 1:1.00
bottle 4 Normal:" --level 0 --taps 2

expect "tap pour goes to the bottle below" "moves=1 done=false selected=none
bottle 0 Normal: 0:2.00
bottle 1 Normal: 3:4.00
bottle 2 Tap: 2:3.00
bottle 3 Normal: 0:2.00
bottle 4 Normal: 2:1.00
bottle 5 Normal: 1:3.00
bottle 6 Normal: 1:1.00
bottle 7 Normal:" --level 1 --taps t2

expect "tap pour undone goes back under the layers" "moves=0 done=false selected=none
bottle 0 Normal: 0:2.00
bottle 1 Normal: 3:4.00
bottle 2 Tap: 1:1.00 2:3.00
bottle 3 Normal: 0:2.00
bottle 4 Normal: 2:1.00
bottle 5 Normal: 1:3.00
bottle 6 Normal:
bottle 7 Normal:" --level 1 --taps t2,u

expect "the wall stops a pour between rows, not within one" "moves=1 done=false selected=none
bottle 0 Normal: 0:4.00
bottle 1 Normal: 3:4.00
bottle 2 Tap: 1:1.00 2:3.00
bottle 3 Normal:
bottle 4 Normal: 2:1.00
bottle 5 Normal: 1:3.00
bottle 6 Normal:
bottle 7 Normal:" --level 1 --taps 3,7,3,0

expect "a tap pours into the lifted bottle below, which stays lifted" "moves=1 done=false selected=3
bottle 0 Tap: 1:3.00
bottle 1 Normal: 0:3.00
bottle 2 Normal: 1:1.00
bottle 3 Normal: 0:1.00
bottle 4 Normal:
bottle 5 Normal:" --level 3 --taps 3,t0

expect "the lifted bottle a tap filled pours on" "moves=2 done=false selected=none
bottle 0 Tap: 1:3.00
bottle 1 Normal: 0:3.00
bottle 2 Normal: 1:1.00
bottle 3 Normal:
bottle 4 Normal: 0:1.00
bottle 5 Normal:" --level 3 --taps 3,t0,4

# The same while the tap still flows: the pour out of the lifted bottle waits for its water.
expect "a pour out of a lifted bottle still filling waits for the water" "moves=2 done=false selected=none
bottle 0 Tap: 1:3.00
bottle 1 Normal: 0:3.00
bottle 2 Normal: 1:1.00
bottle 3 Normal:
bottle 4 Normal: 0:1.00
bottle 5 Normal:" --level 3 --no-settle --taps 3,t0,w10,4

# A touch on a bottle flying home is taken when it lands; the touch after it follows.
expect "touches on a bottle flying home wait for it" "moves=2 done=false selected=none
bottle 0 Normal:
bottle 1 Normal: 1:3.00
bottle 2 Normal: 0:4.00
bottle 3 Normal: 1:1.00
bottle 4 Normal:" --level 0 --no-settle --taps 0,1,w100,0,2

expect "locked bottle ignores touches; extra bottle and restart" "moves=0 done=false selected=none
bottle 0 Normal: 1:2.00 0:2.00
bottle 1 Normal: 0:2.00 1:2.00
bottle 2 Lock: 2:4.00
bottle 3 Normal:
bottle 4 Normal:" --level 2 --taps 2,0,3,+,r

expect "challenge level solved" "moves=4 done=true selected=none
bottle 0 Normal:
bottle 1 Normal:
bottle 2 Normal: 0:4.00
bottle 3 Normal: 1:4.00" --challenge 0 --taps 0,2,1,3,1,2,0,3

expect_error "unknown flag" --headless --bogus
expect_error "missing content file" --headless --content /nonexistent/db.json --level 0
expect_error "level out of range" --headless --content "$fixture" --level 99
expect_error "malformed tap list" --headless --content "$fixture" --level 0 --taps "0,,1"
expect_error "bad item" --headless --content "$fixture" --level 0 --taps "x"
expect_error "bottle out of range" --headless --content "$fixture" --level 0 --taps 42
expect_error "tap on a bottle without a tap" --headless --content "$fixture" --level 0 --taps t0
expect_error "taps without a level" --headless --taps 0
expect_error "extra bottle on a walled tap level" --headless --content "$fixture" --level 1 --taps +
expect_error "extra bottle in a tap challenge" --headless --content "$src/content/puzzle_database.json" --normal-challenge 0 --taps 0,+

echo "$((cases - failures)) passed, $failures failed"
[ $failures -eq 0 ]
