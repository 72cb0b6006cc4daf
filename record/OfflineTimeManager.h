#pragma once
// Notes the moment the player leaves the game (to the background or by quitting) in the record
// and saves it then: the save that catches every change since the last explicit one.
#include <cstdint>

#include "flow/core/Singleton.h"

namespace Quorlen {

enum class TimeType : std::int32_t { Hour = 0, Minute = 1, Second = 2 };

class OfflineTimeManager : public Singleton<OfflineTimeManager> {
public:
    void OnApplicationPause(bool isPause) override;
    void OnApplicationQuit() override;

    // Time away since the record's offLineTime (or none when it is 0), in whole hours, seconds
    // or (Minute and anything else) minutes, the fraction dropped.
    int GetOfflineTimeToInt(TimeType type) const;
    // The same measure from the stored setting "LastTime" (binary date-time as decimal text), or
    // about 0 without it.
    double GetOfflineTimeToDouble(TimeType type) const;

private:
    void NoteLeaving();
};

}  // namespace Quorlen
