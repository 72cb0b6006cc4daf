/*
 * Holds two non-owning pointers that Bind sets together; Define falls back to a constant default
 * object, so its callers get a valid reference even before binding.
 */
#include "flow/ContentAssets.h"

namespace ContentAssets {
namespace {
const WaterPuzzle::PuzzleDatabase* g_database = nullptr;
const GameDefine* g_define = nullptr;
const GameDefine kDefaults{};
}  // namespace

const WaterPuzzle::PuzzleDatabase* LevelDatabase() { return g_database; }
const GameDefine& Define() { return g_define ? *g_define : kDefaults; }

void Bind(const WaterPuzzle::PuzzleDatabase* database, const GameDefine* define) {
    g_database = database;
    g_define = define;
}

void ResetForTests() { Bind(nullptr, nullptr); }

}  // namespace ContentAssets
