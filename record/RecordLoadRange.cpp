/*
 * Brings four numbers of a loaded record into the range the game can use, and gives back one log
 * line for each change. Each value is checked once, in order; a record already in range is left
 * untouched and gives an empty list.
 */
#include "record/RecordLoadRange.h"

namespace RecordLoadRange {
namespace {

// A scale of 0 gives: SpeedUpScale 0 is neither 1 nor 2; set to 1.
std::string Changed(const char* member, int from, int to, const std::string& why) {
    return std::string(member) + " " + std::to_string(from) + " " + why + "; set to " + std::to_string(to);
}

std::string Outside(int limit) { return "is outside 0.." + std::to_string(limit); }

}  // namespace

std::vector<std::string> Apply(RecordData& record) {
    std::vector<std::string> notes;
    const int passed = record.MaxCurLevelIndex;
    if (passed < 0 || passed > kMaxLevelCounter) {
        record.MaxCurLevelIndex = passed < 0 ? 0 : kMaxLevelCounter;
        notes.push_back(Changed("MaxCurLevelIndex", passed, record.MaxCurLevelIndex, Outside(kMaxLevelCounter)));
    }
    // After MaxCurLevelIndex, which it falls back to.
    const int current = record.CurLevelIndex();
    if (current < 0 || current > kMaxLevelCounter) {
        record.SetCurLevelIndex(record.MaxCurLevelIndex);
        // Reads the index back from the record, so the line shows what the setter left there.
        notes.push_back(Changed("CurLevelIndex", current, record.CurLevelIndex(),
                                Outside(kMaxLevelCounter) + " (the level after those passed)"));
    }
    if (record.SpeedUpScale != 1 && record.SpeedUpScale != 2) {
        const int scale = record.SpeedUpScale;
        record.SpeedUpScale = 1;
        notes.push_back(Changed("SpeedUpScale", scale, 1, "is neither 1 nor 2"));
    }
    const int videos = record.totalADNum;
    if (videos < 0 || videos > kMaxVideoCount) {
        record.totalADNum = videos < 0 ? 0 : kMaxVideoCount;
        notes.push_back(Changed("totalADNum", videos, record.totalADNum, Outside(kMaxVideoCount)));
    }
    return notes;
}

}  // namespace RecordLoadRange
