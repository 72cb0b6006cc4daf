#!/usr/bin/env bash
# The room check: a layered tree passes; each broken rule (an include up the layers or across
# peers, the engine including the game, a class defined outside its room, a ring of includes)
# fails and names the file, the line and the rule. The real tree passes too.
# usage: room_check.sh BIN_DIR SOURCE_DIR
set -u
check="$2/tools/rooms/room_check.py"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }
put() { mkdir -p "$(dirname "$tmp/base/$1")"; printf '%s\n' "${@:2}" > "$tmp/base/$1"; }

# A tree that keeps every rule: each room includes only rooms below it, peers only where the
# layer list lets them, and each class is defined in its own room.
put app/Main.cpp '#include "app/assembly/Wire.h"' '#include "debug/Auto.h"'
put app/assembly/Wire.cpp '#include "board/View.h"' '#include "rewards/Page.h"' '#include "prototype/Toy.h"'
put debug/Auto.cpp '#include "challenges/Chal.h"' '#include "shop/Shop.h"'
put challenges/Chal.cpp '#include "shop/Shop.h"' '#include "rewards/Page.h"' '#include "flow/pages/Page.h"'
put rewards/Page.cpp '#include "flow/pages/Page.h"' '#include "economy/Pay.h"'
put flow/pages/Page.cpp '#include "board/View.h"'
put board/View.h '#pragma once' '#include "engine/core/Component.h"' 'class View final : public engine::Component {' \
    'public:' '    View();' '    void Show();' '    struct Part {' '        int Size() const;' '    };' '};'
put board/View.cpp '#include "board/View.h"' '#include "flow/Game.h"' '#include "puzzle/Rules.h"' \
    'View::View() = default;' 'void View::Show() {' '    Rules::CanPour(1);' '}' 'int View::Part::Size() const { return 1; }'
put flow/Game.cpp '#include "economy/Pay.h"' '#include "flow/services/Sound.h"'
put economy/Pay.cpp '#include "flow/services/Sound.h"' '#include "record/Save.h"'
put flow/services/Sound.cpp '#include "record/Save.h"' '#include "flow/core/Messenger.h"'
put platform/Handler.cpp '#include "record/Save.h"'
put puzzle/Rules.h '#pragma once' 'namespace WaterPuzzle {' 'struct Rules {' '    static bool CanPour(int a);' '};' '}'
put puzzle/Rules.cpp '#include "puzzle/Rules.h"' '#include "flow/core/Messenger.h"' '#include <vector>' \
    '// board/View.h and View::Show( in a comment count for nothing' \
    'bool WaterPuzzle::Rules::CanPour(int a) {' '    return a > 0;' '}'
put record/Save.cpp '#include "flow/core/Messenger.h"'
put flow/core/Messenger.cpp '#include "engine/core/Log.h"'
put engine/core/Log.cpp '#include "engine/core/Log.h"' '#include <cstdio>'
# One class name in two rooms (two namespaces): each room defines its own.
put shop/Item.h 'struct Item {' '    int Price() const;' '};'
put rewards/Item.h 'struct Item {' '    int Price() const;' '};'
put rewards/Item.cpp 'int Item::Price() const { return 2; }'
put shop/Item.cpp 'int Item::Price() const { return 3; }'

out=$(python3 "$check" "$tmp/base") || bad "a layered tree is refused: $out"

# rule | file | line added at its end | what the message names besides file:line and the rule
while IFS='|' read -r rule file text names; do
  [ -z "$rule" ] && continue
  rm -rf "$tmp/t" && cp -r "$tmp/base" "$tmp/t"
  mkdir -p "$(dirname "$tmp/t/$file")"
  printf '%s\n' "$text" >> "$tmp/t/$file"
  line=$(wc -l < "$tmp/t/$file")
  if out=$(python3 "$check" "$tmp/t"); then
    bad "rule $rule: '$text' in $file passes"
    continue
  fi
  echo "$out" | grep -qF "$file:$line: " || bad "rule $rule: $file:$line is not named: $out"
  echo "$out" | grep "$file:$line: " | grep -qF "rule $rule" || bad "rule $rule is not named for $file:$line: $out"
  echo "$out" | grep "$file:$line: " | grep -qF "$names" || bad "rule $rule: '$names' is not named: $out"
done <<'EOF'
up|flow/Game.cpp|#include "board/View.h"|flow sits below board
up|puzzle/Rules.cpp|#include "flow/services/Sound.h"|puzzle sits below flow/services
up|flow/core/Messenger.cpp|#include "record/Save.h"|flow/core sits below record
up|board/View.h|#include "flow/pages/Page.h"|board sits below flow/pages
up|rewards/Page.cpp|#include "app/assembly/Wire.h"|rewards sits below app/assembly
peer|rewards/Page.cpp|#include "shop/Shop.h"|rewards and shop are peers
peer|shop/Shop.cpp|#include "debug/Auto.h"|shop and debug are peers
peer|record/Save.cpp|#include "platform/Handler.h"|record and platform are peers
peer|puzzle/Rules.cpp|#include "record/Save.h"|puzzle and record are peers
engine|engine/core/Log.cpp|#include "puzzle/Rules.h"|includes puzzle/Rules.h
engine|engine/core/Log.cpp|#include "flow/core/Messenger.h"|includes flow/core/Messenger.h
engine|engine/render/Draw.h|#include "app/Main.h"|includes app/Main.h
class|board/Extra.cpp|void Rules::Tilt(float a) {|defines Rules::Tilt
class|flow/Game.cpp|engine::Vec3 WaterPuzzle::Rules::Where() const {|defines Rules::Where
class|puzzle/Rules.cpp|View::View(int a) : a_(a) {}|defines View::View
class|economy/Pay.cpp|View::~View() {}|defines View::~View
class|debug/Auto.cpp|int View::Part::Count() {|defines Part::Count
class|board/View.cpp|int Item::Weight() const {|declared in rewards, shop
EOF

# A call or a definition of a class's member inside a body of another room is no definition.
rm -rf "$tmp/t" && cp -r "$tmp/base" "$tmp/t"
printf '%s\n' 'void Play() {' '    View::Show();' '    auto n = Rules::CanPour(2);' '}' 'int x = Rules::Count(3);' >> "$tmp/t/flow/Game.cpp"
out=$(python3 "$check" "$tmp/t") || bad "calls of another room's members are taken for definitions: $out"

# The bus reaching up into the pages closes a ring through the board and the rules: the ring is
# named with the includes that close it.
rm -rf "$tmp/t" && cp -r "$tmp/base" "$tmp/t"
printf '#include "flow/pages/Page.h"\n' >> "$tmp/t/flow/core/Messenger.cpp"
printf '#include "board/View.h"\n' >> "$tmp/t/puzzle/Rules.cpp"
if out=$(python3 "$check" "$tmp/t"); then
  bad "a ring of includes passes"
fi
echo "$out" | grep -q "rule cycle: include cycle" || bad "the ring is not reported: $out"
echo "$out" | grep -q "puzzle/Rules.cpp:8: includes board/View.h\|flow/core/Messenger.cpp:2: includes flow/pages/Page.h" \
  || bad "the include that closes the ring is not named: $out"

out=$(python3 "$check" "$2") || bad "the game's own tree breaks a room rule: $out"
exit $fail
