#pragma once
// The save file's JSON form of RecordData.
//
// Writing: one line, no spaces, every member in a fixed order (the plain members, then the
// properties), numbers in round-trip form (doubles and floats with ".0" when whole), absent
// names as null, lastLoginDay as ISO 8601 local time with offset, the reward map as an object
// keyed by the ids in decimal. Writing reads SkipRedEnvelopeCount, with that property's effect.
//
// Reading: members in file order, matched by name exactly, else ignoring case; unknown names
// are ignored and missing ones keep a new record's defaults. Properties are set through their
// setters, so their rules and events run in file order. Anything of the wrong JSON type, out of
// range or not JSON at all refuses the whole text, with the reason in error. Reading takes time
// and memory linear in the text's size, whatever it holds.
//
// The reward map keeps only the ids a reward can have (normal-challenge indexes, 0 up to
// kRewardIdLimit - 1); other ids are dropped with a warning in the log, so a save stuffed with
// keys neither loads slowly nor is written back at that size.
#include "engine/core/Loaded.h"
#include <optional>
#include <string>
#include <string_view>

#include "record/RecordData.h"

// Far more normal challenges than a ladder holds; every id below it is kept.
inline constexpr int kRewardIdLimit = 1000;

std::string WriteRecordJson(RecordData& record);
engine::Loaded<RecordData> ReadRecordJson(std::string_view json);
