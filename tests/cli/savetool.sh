#!/usr/bin/env bash
# watersort-save: pack, dump and check agree; bad input gets one line and a non-zero exit and
# never a file.
# usage: savetool.sh BIN_DIR SOURCE_DIR
set -u
bin="$1/watersort-save"
[ -x "$bin" ] || { echo "missing $bin (build the watersort-save target)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

json='{"MaxCurLevelIndex":12,"CoinCount":340,"CashPool":1.25,"UnlockBgNames":["bg_0"],"SelectedBgName":"bg_0"}'
printf '%s' "$json" > "$tmp/record.json"

"$bin" pack "$tmp/record.json" "$tmp/GameData.sav" > /dev/null || bad "pack of a good record"
[ "$("$bin" dump "$tmp/GameData.sav")" = "$json" ] || bad "dump gives back the packed text"
"$bin" check "$tmp/GameData.sav" > "$tmp/check.out" || bad "check of a good save"
grep -q "would load" "$tmp/check.out" || bad "check says the save loads"
grep -q "change" "$tmp/check.out" && bad "check of a good save names no change"

# A save the game loads but cannot play with as it is: check says what loading will change.
printf '%s' '{"GETRewardTimes":-3,"CashPool":"Infinity","loginDayNum":1000000,"CoinCount":7}' > "$tmp/unusable.json"
"$bin" pack "$tmp/unusable.json" "$tmp/unusable.sav" > /dev/null || bad "pack of a record the game loads and mends"
"$bin" check "$tmp/unusable.sav" > "$tmp/unusable.out" || bad "check of a save the game loads and mends"
grep -q "would load this save and change 3 values" "$tmp/unusable.out" || bad "check counts the changes"
grep -q "GETRewardTimes -3 .*; set to 0$" "$tmp/unusable.out" || bad "check names the negative challenge count"
grep -q "CashPool Infinity .*; set to 0$" "$tmp/unusable.out" || bad "check names the infinite pool"
grep -q "loginDayNum 1000000 .*; set to 99999$" "$tmp/unusable.out" || bad "check names the login days"
grep -q "CoinCount" "$tmp/unusable.out" && bad "check names a value it keeps"
# ... and what the record's own caps make of a value as it loads.
printf '%s' '{"CoinCount":150000,"CashPool":"NaN","UndoTimes":3}' | "$bin" pack - "$tmp/capped.sav" > /dev/null ||
  bad "pack of a record over the caps"
"$bin" check "$tmp/capped.sav" > "$tmp/capped.out" || bad "check of a save over the caps"
grep -q "would load this save and change 2 values" "$tmp/capped.out" || bad "check counts the capped values"
grep -q "CoinCount 150000 is kept as 99999$" "$tmp/capped.out" || bad "check names the coin cap"
grep -q 'CashPool "NaN" is kept as 0.0$' "$tmp/capped.out" || bad "check names the pool that is not a number"
printf '%s' "$json" | "$bin" pack - "$tmp/stdin.sav" > /dev/null || bad "pack from standard input"
cmp -s "$tmp/GameData.sav" "$tmp/stdin.sav" || bad "the same text packs to the same file"
[ -e "$tmp/GameData.sav.tmp" ] && bad "temporary file left behind"

# expect_refusal NAME COMMAND...: exit non-zero with exactly one line on stderr.
expect_refusal() {
  local name="$1"; shift
  if "$@" > "$tmp/out" 2> "$tmp/err"; then bad "$name: accepted"; return; fi
  [ "$(wc -l < "$tmp/err")" -eq 1 ] || { bad "$name: message is not one line"; cat "$tmp/err"; }
}

printf 'not base64 at all' > "$tmp/garbage.sav"
head -c 40 "$tmp/GameData.sav" > "$tmp/truncated.sav"
: > "$tmp/empty.sav"
printf '{"CoinCount":"lots"}' > "$tmp/wrongtype.json"
printf '{"CoinCount":' > "$tmp/broken.json"

expect_refusal "check garbage" "$bin" check "$tmp/garbage.sav"
expect_refusal "check truncated" "$bin" check "$tmp/truncated.sav"
expect_refusal "check empty" "$bin" check "$tmp/empty.sav"
expect_refusal "check missing" "$bin" check "$tmp/missing.sav"
expect_refusal "dump garbage" "$bin" dump "$tmp/garbage.sav"
expect_refusal "pack wrong type" "$bin" pack "$tmp/wrongtype.json" "$tmp/out1.sav"
grep -q '"CoinCount"' "$tmp/err" || bad "pack names the member of the wrong type"
expect_refusal "pack broken JSON" "$bin" pack "$tmp/broken.json" "$tmp/out2.sav"
expect_refusal "pack missing input" "$bin" pack "$tmp/none.json" "$tmp/out3.sav"
expect_refusal "no command" "$bin"
expect_refusal "unknown command" "$bin" edit "$tmp/GameData.sav"
for f in out1 out2 out3; do [ -e "$tmp/$f.sav" ] && bad "a refused pack wrote $f.sav"; done

"$bin" check "$tmp/garbage.sav" 2>&1 | grep -q "would not load" || bad "check says why it would not load"

[ "$fail" -eq 0 ] && echo "savetool: all checks passed"
exit "$fail"
