#!/usr/bin/env bash
# The committed content is the generator's output for its recorded seed, byte for byte, and so
# is the palette file the art tool reads. Regenerate after any change to the generator or solver:
#   watersort-levels generate --seed 2718 --out content/puzzle_database.json --palette-out content/palette.json
set -euo pipefail
BIN="$1"
SRC="$2"
SEED=2718
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

"$BIN/watersort-levels" generate --seed "$SEED" --out "$WORK/puzzle_database.json" --palette-out "$WORK/palette.json"
if ! cmp "$WORK/puzzle_database.json" "$SRC/content/puzzle_database.json"; then
    diff <(head -c 20000 "$WORK/puzzle_database.json") <(head -c 20000 "$SRC/content/puzzle_database.json") | head -20 || true
    echo "FAIL: content/puzzle_database.json is not what seed $SEED generates"
    exit 1
fi
cmp "$WORK/palette.json" "$SRC/content/palette.json" || { echo "FAIL: content/palette.json differs"; exit 1; }
# A different seed gives different levels (the seed really is used).
"$BIN/watersort-levels" generate --seed $((SEED + 1)) --out "$WORK/other.json" --main-count 20 --challenge-count 0 --quiet
if cmp -s <(sed -n '4,22p' "$WORK/other.json") <(sed -n '4,22p' "$WORK/puzzle_database.json"); then
    echo "FAIL: seed $((SEED + 1)) gave the same levels"
    exit 1
fi
echo "PASS"
