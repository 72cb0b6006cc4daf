#!/usr/bin/env bash
# The committed sprites and sounds are exactly what the generators make: regenerate into a
# temporary folder and compare byte for byte, including the lists of files.
# usage: artgen_reproducible.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
src="$2"
for tool in watersort-artgen watersort-soundgen; do
  [ -x "$bin/$tool" ] || { echo "missing $bin/$tool (build the $tool target)"; exit 1; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

palette=()
[ -f "$src/content/palette.json" ] && palette=(--palette "$src/content/palette.json")
"$bin/watersort-artgen" --out "$tmp/sprites" "${palette[@]}" > /dev/null || { echo "FAIL: watersort-artgen failed"; exit 1; }
"$bin/watersort-soundgen" --out "$tmp/sounds" > /dev/null || { echo "FAIL: watersort-soundgen failed"; exit 1; }

fail=0
listFiles() {  # listFiles DIR PATTERN...: the files in DIR matching the patterns, sorted
  local dir="$1"
  shift
  (cd "$dir" 2>/dev/null || exit 0
   for pattern in "$@"; do
     for f in $pattern; do [ -e "$f" ] && echo "$f"; done
   done) | sort
}

compare() {  # compare GENERATED_DIR COMMITTED_DIR PATTERN...
  local made="$1" kept="$2"
  shift 2
  local listMade listKept
  listMade=$(listFiles "$made" "$@")
  listKept=$(listFiles "$kept" "$@")
  if [ -z "$listMade" ]; then
    echo "FAIL: the generator made none of: $*"
    fail=1
  fi
  if [ "$listMade" != "$listKept" ]; then
    echo "FAIL: files in $kept differ from what the generator makes:"
    diff <(echo "$listKept") <(echo "$listMade") | sed 's/^/  /'
    fail=1
  fi
  local f
  for f in $listMade; do
    if [ -f "$kept/$f" ] && ! cmp -s "$made/$f" "$kept/$f"; then
      echo "FAIL: $kept/$f differs from the generator's output"
      fail=1
    fi
  done
}

compare "$tmp/sprites" "$src/content/sprites" '*.png' sprite_meta.json README.md
compare "$tmp/sounds" "$src/content/sounds" '*.wav' '*.ogg'

if [ "$fail" -ne 0 ]; then
  echo "Regenerate with: watersort-artgen --out content/sprites${palette:+ --palette content/palette.json}; watersort-soundgen --out content/sounds"
  echo "0 passed, 1 failed"
  exit 1
fi
echo "sprites and sounds match their generators"
