#include "record/RecordLoadRange.h"

#include <cmath>

#include "record/NumberText.h"

namespace RecordLoadRange {
namespace {

std::string Changed(const char* member, const std::string& from, const std::string& to, const std::string& why) {
    return std::string(member) + " " + from + " " + why + "; set to " + to;
}

std::string Changed(const char* member, int from, int to, const std::string& why) {
    return Changed(member, std::to_string(from), std::to_string(to), why);
}

std::string Outside(int lo, int hi) { return "is outside " + std::to_string(lo) + ".." + std::to_string(hi); }

// The value brought into lo..hi, the change noted.
int Clamped(std::vector<std::string>& notes, const char* member, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return value;
    const int to = value < lo ? lo : hi;
    notes.push_back(Changed(member, value, to, Outside(lo, hi)));
    return to;
}

}  // namespace

std::vector<std::string> Apply(RecordData& record) {
    std::vector<std::string> notes;
    record.MaxCurLevelIndex = Clamped(notes, "MaxCurLevelIndex", record.MaxCurLevelIndex, 0, kMaxLevelCounter);
    // After MaxCurLevelIndex, which it falls back to.
    const int current = record.CurLevelIndex();
    if (current < 0 || current > kMaxLevelCounter) {
        record.SetCurLevelIndex(record.MaxCurLevelIndex);
        notes.push_back(Changed("CurLevelIndex", current, record.CurLevelIndex(),
                                Outside(0, kMaxLevelCounter) + " (the level after those passed)"));
    }
    if (record.SpeedUpScale != 1 && record.SpeedUpScale != 2) {
        const int scale = record.SpeedUpScale;
        record.SpeedUpScale = 1;
        notes.push_back(Changed("SpeedUpScale", scale, 1, "is neither 1 nor 2"));
    }
    record.totalADNum = Clamped(notes, "totalADNum", record.totalADNum, 0, kMaxVideoCount);

    // The properties are set only on a change: their setters broadcast it.
    if (const int coins = Clamped(notes, "CoinCount", record.CoinCount(), 0, RecordData::kMaxCoins);
        coins != record.CoinCount())
        record.SetCoinCount(coins);
    if (const int undos = Clamped(notes, "UndoTimes", record.UndoTimes(), 0, kMaxUndoTimes);
        undos != record.UndoTimes())
        record.SetUndoTimes(undos);
    if (const int bottles = Clamped(notes, "BottleAmount", record.BottleAmount(), 0, RecordData::emptyBottleLimit);
        bottles != record.BottleAmount())
        record.SetBottleAmount(bottles);
    if (const double cash = record.CashPool(); !std::isfinite(cash) || cash > kMaxCashPool) {
        record.SetCashPool(0);
        notes.push_back(Changed("CashPool", NumberText::Double(cash), "0",
                                "is no amount the game pays (outside 0.." + NumberText::Double(kMaxCashPool) + ")"));
    }
    if (const float left = record.LeftTime; !std::isfinite(left) || left < 0) {
        record.LeftTime = 0;
        notes.push_back(Changed("LeftTime", NumberText::Float(left), "0", "is not a number of seconds left"));
    }

    // Before any read of the skip count, whose getter moves the interval to 4 after two skips.
    if (const int interval = record.RedEnvelopeInterval; interval < 1) {
        record.RedEnvelopeInterval = 2;
        record.SkipRedEnvelopeCount();
        notes.push_back(Changed("RedEnvelopeInterval", interval, record.RedEnvelopeInterval,
                                "is no count of levels (what the skips give)"));
    }
    if (const int skips = Clamped(notes, "SkipRedEnvelopeCount", record.SkipRedEnvelopeCount(), 0, kMaxSkipCount);
        skips != record.SkipRedEnvelopeCount())
        record.SetSkipRedEnvelopeCount(skips);
    record.skipLevelCount = Clamped(notes, "skipLevelCount", record.skipLevelCount, 0, kMaxSkipCount);
    record.NormalChallengeIndex =
        Clamped(notes, "NormalChallengeIndex", record.NormalChallengeIndex, 0, kMaxLevelCounter);
    record.GETRewardTimes = Clamped(notes, "GETRewardTimes", record.GETRewardTimes, 0, kMaxDayCounter);
    record.loginDayNum = Clamped(notes, "loginDayNum", record.loginDayNum, 1, kMaxDayCounter);
    return notes;
}

}  // namespace RecordLoadRange
