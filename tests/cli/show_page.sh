#!/usr/bin/env bash
# --show PAGE: the game plays past the consent and start pages and, once the first level is in
# play, opens the named page over it; with --autoplay the autoplay stops there, in its first
# level; interstitial and video show the simulated adverts. An unknown page name, the old --open-page and --show with the rules runner are refused.
# usage: show_page.sh BIN_DIR SOURCE_DIR
set -u
game="$1/watersort"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
checks=0
check() {  # name, condition result
  checks=$((checks + 1))
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

"$game" --headless --frames 420 --log-level info --data-dir "$data/plain" --show Wallet >/dev/null 2>"$data/log.txt"
check "a run that opens the wallet exits 0" $?
grep -q "WalletPage RefreshSlider, totalADNum:0,  Index:0" "$data/log.txt"
check "the wallet drew its tiers" $?

# The simulated adverts, shown without waiting out the advert pacing.
for advert in "interstitial ShowInterstitial Show" "video ShowRewardVideo Show"; do
  set -- $advert
  "$game" --headless --frames 420 --log-level info --data-dir "$data/$1" --show "$1" >/dev/null 2>"$data/log.txt"
  code=$?
  [ $code -eq 0 ] && grep -q "$2 $3" "$data/log.txt"
  check "--show $1 shows the simulated $1 (exit $code)" $?
done

# Alone, the autoplay wins its level in some 850 frames; the page stops it in that level.
"$game" --headless --frames 2000 --autoplay 1 --log-level info --data-dir "$data/auto" --show Record >"$data/out.txt" 2>"$data/log.txt"
code=$?
[ $code -ne 0 ] && grep -q "autoplay: stopped after 2000 frames with 0/1 levels won" "$data/out.txt"
result=$?
check "with --autoplay the page opens in the first level and the autoplay waits there (exit $code: $(tail -1 "$data/out.txt"))" $result
grep -q "RecordPage WeChatName" "$data/log.txt"
check "the records page opened" $?

for bad in "--show Nowhere" "--open-page Wallet" "--show Wallet --level 0 --taps 0"; do
  # shellcheck disable=SC2086
  "$game" --headless --frames 5 --data-dir "$data/bad" $bad >/dev/null 2>"$data/err.txt"
  code=$?
  [ $code -ge 1 ] && [ $code -lt 128 ] && [ "$(grep -c . "$data/err.txt")" -ge 1 ]
  result=$?
  check "'$bad' is refused (exit $code: $(head -1 "$data/err.txt"))" $result
done

echo "$((checks - failures)) passed, $failures failed"
[ $failures -eq 0 ]
