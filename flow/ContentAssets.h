#pragma once
// The content assets of the run as the game controller holds them (its levelDatabase and
// gameDefine), for the services that must read them without reaching into the controller: the
// record's bottle limit and first-run unlocks, the background. The controller binds its assets
// when it is created; before that (and in tools that only read save files) there is no database
// and the GameDefine defaults apply.
#include "flow/GameDefine.h"

namespace WaterPuzzle {
class PuzzleDatabase;
}

namespace ContentAssets {

// nullptr until bound.
const WaterPuzzle::PuzzleDatabase* LevelDatabase();
// The bound tuning values, or the defaults.
const GameDefine& Define();
// Either may be null. The assets must outlive the binding (the controller lives for the run).
void Bind(const WaterPuzzle::PuzzleDatabase* database, const GameDefine* define);
void ResetForTests();

}  // namespace ContentAssets
