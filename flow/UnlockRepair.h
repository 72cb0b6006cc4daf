#pragma once
// A save can hold unlock lists that no play makes: empty (or all null) while a skin, background
// or cap is selected, or a selection that is not unlocked. The shop and the pages that pick from
// those lists then have nothing to show or keep trying; the start-up repairs them.
#include <string>
#include <vector>

#include "puzzle/PuzzleDatabase.h"
#include "record/RecordData.h"

// For skins, backgrounds and caps alike: a list holding no name of the database gets the
// database's first entry; a selection that is absent or not unlocked becomes the first unlocked
// name the database has. Returns one line per change (none for a sound record).
std::vector<std::string> RepairUnlocks(RecordData& record, const WaterPuzzle::PuzzleDatabase& db);
