#!/usr/bin/env bash
# A save file is plain AES-256-ECB with PKCS#7 padding under the build's key, in standard
# Base64: the openssl command line reads what the game writes, and the game reads what openssl
# writes.
# usage: save_openssl.sh BIN_DIR SOURCE_DIR
set -u
bin="$1/watersort-save"
cache="$1/../CMakeCache.txt"
[ -x "$bin" ] || { echo "missing $bin (build the watersort-save target)"; exit 1; }
command -v openssl > /dev/null || { echo "openssl not installed; skipped"; exit 0; }
key=$(sed -n 's/^WATERSORT_SAVE_KEY:STRING=//p' "$cache")
[ ${#key} -eq 32 ] || { echo "cannot read the 32-character WATERSORT_SAVE_KEY from $cache"; exit 1; }
hex=$(printf '%s' "$key" | od -An -tx1 | tr -d ' \n')
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

json='{"MaxCurLevelIndex":3,"lastLoginDay":"2021-07-26T15:27:15.5+08:00","CashPool":0.35,"SelectedBgName":"背景"}'
printf '%s' "$json" > "$tmp/record.json"
"$bin" pack "$tmp/record.json" "$tmp/GameData.sav" > /dev/null || { echo "FAIL: pack"; exit 1; }

# Written as one line without a trailing line break.
[ "$(wc -l < "$tmp/GameData.sav")" -eq 0 ] || { echo "FAIL: the save holds a line break"; fail=1; }
plain=$(openssl enc -d -aes-256-ecb -K "$hex" -base64 -A -in "$tmp/GameData.sav") \
  || { echo "FAIL: openssl cannot decrypt the save"; fail=1; }
[ "$plain" = "$json" ] || { echo "FAIL: openssl decrypts to '$plain'"; fail=1; }

printf '%s' "$json" | openssl enc -aes-256-ecb -K "$hex" -base64 -A > "$tmp/openssl.sav"
cmp -s "$tmp/openssl.sav" "$tmp/GameData.sav" || { echo "FAIL: openssl and the game encrypt differently"; fail=1; }
"$bin" check "$tmp/openssl.sav" > /dev/null || { echo "FAIL: the game cannot load an openssl-made save"; fail=1; }

[ "$fail" -eq 0 ] && echo "save_openssl: the save file is standard AES-256-ECB + Base64"
exit "$fail"
