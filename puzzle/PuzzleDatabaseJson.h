#pragma once
// The puzzle database as JSON text (content/puzzle_database.json): one object whose member names
// are the database's field names, enumerations as integers, colours as [r, g, b, a], 2D vectors as
// [x, y], sprites as file names. Missing members take the defaults of a new asset; unknown members,
// wrong types and broken content rules are refused with a message naming where.
#include "engine/core/Loaded.h"
#include <string>
#include <string_view>

#include "puzzle/PuzzleDatabase.h"

namespace WaterPuzzle {

// The database, or why not: one problem per line.
using PuzzleDatabaseLoadResult = engine::Loaded<PuzzleDatabase>;

PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromText(std::string_view text);
PuzzleDatabaseLoadResult LoadPuzzleDatabaseFromFile(const std::string& path);

// Stable text form: members in field order, one level or table entry per line, floats in their
// shortest form. Loading the text gives back an equal database.
std::string WritePuzzleDatabaseJson(const PuzzleDatabase& database);

}  // namespace WaterPuzzle
