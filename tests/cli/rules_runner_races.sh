#!/usr/bin/env bash
# Races on the board through the rules runner: random touches, taps, undos, restarts and waits,
# each item followed by one frame only (--no-settle). Whatever the order, every colour keeps its
# water exactly, no bottle holds more than it can, the board comes to rest, and undo and restart
# still work afterwards.
set -u
bin="$1"; src="$2"
game="$bin/watersort"
fixture="$src/tests/fixtures/rules_runner.json"
content="$src/content/puzzle_database.json"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
cases=0

run() { "$game" --headless --data-dir "$data" "$@" 2>"$data/err"; }

# "colour total" per line, sorted by colour, from a board printout.
totals() {
  awk '/^bottle/ { for (i = 4; i <= NF; i++) { split($i, p, ":"); t[p[1]] += p[2] } }
       END { for (c in t) printf "%s %.3f\n", c, t[c] }' | sort -n
}
fullest() {
  awk 'BEGIN { m = 0 } /^bottle/ { s = 0; for (i = 4; i <= NF; i++) { split($i, p, ":"); s += p[2] } if (s > m) m = s }
       END { printf "%.3f\n", m }'
}
moves() { head -n 1 | sed -E 's/^moves=([0-9]+).*/\1/'; }

fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Compares colour totals (the printout has two decimals).
same_water() {  # name, before totals, after totals
  if ! awk 'NR == FNR { a[$1] = $2; next } { b[$1] = $2 }
        END { for (c in a) { d = a[c] - b[c]; if (d < 0) d = -d; if (d > 0.01) exit 1 }
              for (c in b) if (!(c in a) && b[c] > 0.01) exit 1 }' <(echo "$2") <(echo "$3"); then
    fail "$1: water changed"; echo "--- before"; echo "$2"; echo "--- after"; echo "$3"; return 1
  fi
}

play() {  # name, seed, level args...
  local name="$1" seed="$2"; shift 2
  local start n taps items=() item k
  start="$(run "$@")" || { fail "$name: start ($(cat "$data/err"))"; return; }
  n=$(echo "$start" | grep -c '^bottle')
  taps=($(echo "$start" | awk '/^bottle/ && $3 == "Tap:" { print $2 }'))
  RANDOM=$seed
  for k in $(seq 1 28); do
    case $((RANDOM % 20)) in
      0|1|2) item="w$((RANDOM % 90))" ;;
      3) item="u" ;;
      4) item="r" ;;
      5|6|7) if [ ${#taps[@]} -gt 0 ]; then item="t${taps[$((RANDOM % ${#taps[@]}))]}"; else item="$((RANDOM % n))"; fi ;;
      *) item="$((RANDOM % n))" ;;
    esac
    items+=("$item")
  done
  # The extra bottle only where the main page offers it: tap levels have none.
  [ $((seed % 4)) -eq 0 ] && [ ${#taps[@]} -eq 0 ] && items[13]="+"
  local list; list=$(IFS=,; echo "${items[*]}")
  cases=$((cases + 1))
  local end; end="$(run "$@" --no-settle --taps "$list")" || { fail "$name: $list ($(cat "$data/err"))"; return; }
  same_water "$name [$list]" "$(echo "$start" | totals)" "$(echo "$end" | totals)" || return
  if awk -v m="$(echo "$end" | fullest)" 'BEGIN { exit !(m > 4.1) }'; then fail "$name: a bottle overfilled [$list]"; return; fi

  # Undo takes back one move; restart brings back the level's board.
  local m undone restarted
  m=$(echo "$end" | moves)
  undone="$(run "$@" --no-settle --taps "$list,w300,u")" || { fail "$name: undo ($(cat "$data/err"))"; return; }
  if [ "$m" -gt 0 ] && [ "$(echo "$undone" | moves)" -ne $((m - 1)) ]; then fail "$name: undo did nothing [$list]"; return; fi
  same_water "$name undone [$list]" "$(echo "$start" | totals)" "$(echo "$undone" | totals)" || return
  restarted="$(run "$@" --no-settle --taps "$list,r")" || { fail "$name: restart ($(cat "$data/err"))"; return; }
  if [ "$(echo "$restarted" | head -n $((n + 1)))" != "$start" ] ||
     echo "$restarted" | tail -n +$((n + 2)) | grep -q ': [0-9]'; then
    fail "$name: restart did not bring the level back [$list]"; echo "$restarted"; return
  fi
  echo "ok   $name"
}

for seed in 1 2 3 4 5 6; do
  play "fixture tap level, seed $seed" "$seed" --content "$fixture" --level 1
  play "content tap challenge 0, seed $seed" "$seed" --content "$content" --normal-challenge 0
done
for seed in 1 2 3; do
  play "fixture tap level of 6 with empties below, seed $seed" "$seed" --content "$fixture" --level 3
done
for seed in 7 8 9; do
  play "content tap challenge 3, seed $seed" "$seed" --content "$content" --normal-challenge 3
  play "content tap challenge 6, seed $seed" "$seed" --content "$content" --normal-challenge 6
  play "fixture level 0, seed $seed" "$seed" --content "$fixture" --level 0
  play "fixture lock level, seed $seed" "$seed" --content "$fixture" --level 2
done

# Waits are whole frame counts, and the usual one-line error names a bad one.
for bad in w wx w-1 w1.5 "w$((60 * 600 + 1))" w99999999999; do
  err="$("$game" --headless --data-dir "$data" --content "$fixture" --level 0 --taps "0,$bad" 2>&1 >/dev/null)"; code=$?
  cases=$((cases + 1))
  if [ $code -eq 0 ] || [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ]; then fail "bad wait $bad (exit $code: $err)"
  else echo "ok   bad wait $bad: $err"; fi
done
cases=$((cases + 1))
if "$game" --headless --data-dir "$data" --no-settle 2>/dev/null; then fail "--no-settle without a level"; else echo "ok   --no-settle needs a level"; fi

# A wait lets a pour finish without settling: the printout shows it done.
cases=$((cases + 1))
waited="$(run --content "$fixture" --level 0 --no-settle --taps 0,1,w200)"
settled="$(run --content "$fixture" --level 0 --taps 0,1)"
if [ "$waited" != "$settled" ]; then fail "w200 under --no-settle differs from a settled pour"; else echo "ok   a wait plays a pour out"; fi

echo "$((cases - failures)) passed, $failures failed"
[ $failures -eq 0 ]
