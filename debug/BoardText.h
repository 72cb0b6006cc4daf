#pragma once
// The board as text, for the rules runner and session replays: "moves=M done=true|false
// selected=K|none", then "bottle I TYPE: C:A ..." per bottle, layers bottom first.
#include <iosfwd>

void PrintBoardText(std::ostream& out);
