#!/usr/bin/env bash
# The room check: a tree whose rooms include each other in a ring fails and names the ring and
# the includes that close it; a layered tree passes. (scripts/test runs it on the real tree.)
# usage: room_cycles.sh BIN_DIR SOURCE_DIR
set -u
check="$2/tools/rooms/room_cycles.py"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

mkdir -p "$tmp/puzzle" "$tmp/board" "$tmp/flow/core" "$tmp/flow/pages"
printf '#include "flow/core/Messenger.h"\n' > "$tmp/puzzle/Rules.cpp"
printf '#include "puzzle/Rules.h"\n#include "flow/core/Messenger.h"\n' > "$tmp/board/View.cpp"
printf '#include "board/View.h"\n' > "$tmp/flow/pages/Page.cpp"
printf '#pragma once\n' > "$tmp/flow/core/Messenger.h"
out=$(python3 "$check" "$tmp") || bad "a layered tree is refused: $out"

# The bus reaching up into the pages closes a ring through the board and the rules.
printf '#include "flow/pages/Page.h"\n' > "$tmp/flow/core/Messenger.cpp"
printf '#include "board/View.h"\n' >> "$tmp/puzzle/Rules.cpp"
if out=$(python3 "$check" "$tmp"); then
  bad "a ring of includes passes"
fi
echo "$out" | grep -q "include cycle" || bad "the ring is not reported: $out"
echo "$out" | grep -q "puzzle/Rules.cpp includes board/View.h\|flow/core/Messenger.cpp includes flow/pages/Page.h" \
  || bad "the include that closes the ring is not named: $out"
exit $fail
