#!/usr/bin/env bash
# --open-page: the game plays past the consent and start pages and opens the named page over the
# level; an unknown page name, and the flag with autoplay, are refused.
# usage: open_page.sh BIN_DIR SOURCE_DIR
set -u
game="$1/watersort"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() {  # name, condition result
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}

"$game" --headless --frames 420 --data-dir "$data" --open-page Wallet >/dev/null 2>"$data/log.txt"
check "a run that opens the wallet exits 0" $?
grep -q "WalletPage RefreshSlider, totalADNum:0,  Index:0" "$data/log.txt"
check "the wallet drew its tiers" $?

"$game" --headless --frames 5 --data-dir "$data" --open-page Nowhere >/dev/null 2>"$data/err.txt"
code=$?
[ $code -ne 0 ] && grep -q "no page 'Nowhere'" "$data/err.txt"
check "an unknown page is refused (exit $code)" $?
"$game" --headless --autoplay 1 --open-page Wallet >/dev/null 2>&1
[ $? -ne 0 ]; check "--open-page with --autoplay refused" $?

echo "$((4 - failures)) passed, $failures failed"
[ $failures -eq 0 ]
