#!/usr/bin/env bash
# Thirty levels played as a player who wants the money: the settle page's video watched whenever
# it is offered, each tier withdrawn as soon as it is complete, shop items bought whenever the
# coins reach them. The summary lines come before the closing line and the save agrees with them.
set -u
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() { if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi; }

out="$("$bin/watersort" --headless --data-dir "$data" --autoplay 30 --economy --frames 900000 2>"$data/log.txt")"
code=$?
echo "$out" | tail -n 3
check "autoplay exits 0" $code
[ "$(echo "$out" | tail -n 3 | head -n 1 | sed -E 's/[0-9]+(\.[0-9]+)?/N/g')" = "autoplay: withdrew N tiers, N RMB" ]
check "the withdrawal line comes third from the end" $?
[ "$(echo "$out" | tail -n 2 | head -n 1 | sed -E 's/[0-9]+/N/g')" = "autoplay: bought N shop items" ]
check "the purchase line comes second from the end" $?
echo "$out" | tail -n 1 | grep -qx "autoplay: won 30/30 levels"
check "it won 30/30 levels" $?

tiers="$(echo "$out" | sed -nE 's/^autoplay: withdrew ([0-9]+) tiers, ([0-9.]+) RMB$/\1/p')"
bought="$(echo "$out" | sed -nE 's/^autoplay: bought ([0-9]+) shop items$/\1/p')"
[ -n "$tiers" ] && [ "$tiers" -ge 1 ]
check "it withdrew at least the first tier ($tiers)" $?
[ -n "$bought" ] && [ "$bought" -ge 1 ]
check "it bought at least one item ($bought)" $?

json="$("$bin/watersort-save" dump "$data/Save/GameData.sav" 2>&1)"
check "the save file decrypts" $?
# Every item beyond the three given at the start was bought.
owned=0
for list in UnlockBgNames UnlockedBottleNames UnlockedCapNames; do
  n="$(echo "$json" | grep -Eo "\"$list\":\[[^]]*\]" | grep -o '"[^"]*"' | tail -n +2 | wc -l)"
  owned=$((owned + n - 1))
done
[ "$owned" = "$bought" ]
check "the save owns as many bought items as printed ($owned)" $?
withdrawn="$(echo "$json" | grep -Eo '"GetRMB":\[[^]]*\]' | grep -o true | wc -l)"
[ "$withdrawn" = "$tiers" ]
check "the save marks as many tiers withdrawn as printed ($withdrawn)" $?
videos="$(echo "$json" | grep -Eo '"totalADNum":[0-9]+' | grep -Eo '[0-9]+$')"
[ -n "$videos" ] && [ "$videos" -ge 3 ]
check "the watched videos completed the first tier ($videos)" $?

# A seed makes a run repeatable: the envelopes' random amounts land the same cash in the pool.
pool() {
  rm -rf "$data/seeded"; mkdir -p "$data/seeded"
  "$bin/watersort" --seed "$1" --headless --data-dir "$data/seeded" --autoplay 8 --economy >/dev/null 2>&1
  "$bin/watersort-save" dump "$data/seeded/Save/GameData.sav" 2>&1 | grep -Eo '"CashPool":[0-9.e+-]+'
}
first="$(pool 5)"; second="$(pool 5)"
[ -n "$first" ] && [ "$first" = "$second" ]
check "two runs with --seed 5 fill the same pool ($first)" $?
"$bin/watersort" --seed -3 --headless >/dev/null 2>"$data/err.txt"
[ $? -eq 2 ] && grep -q -- "--seed needs a whole number" "$data/err.txt"
check "a negative seed is refused" $?

# The spending player is a way of playing for --autoplay.
"$bin/watersort" --headless --economy >/dev/null 2>"$data/err.txt"
[ $? -eq 2 ] && grep -q -- "--economy" "$data/err.txt"
check "--economy without --autoplay is refused" $?
"$bin/watersort" --headless --autoplay 1 --show wallet >/dev/null 2>"$data/err.txt"
[ $? -eq 1 ] && grep -q "shop, shop-bottle, shop-cap, settings, rate, interstitial, video or a page name" "$data/err.txt"
check "--show names the pages it knows" $?

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "economy autoplay checks passed"
