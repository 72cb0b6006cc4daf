#pragma once
// A moment in time at 100-nanosecond resolution (ticks counted from 0001-01-01T00:00:00 UTC),
// shown in the device's local time zone. Also the two text and number forms the save file uses:
// ISO 8601 local time with its UTC offset, and the binary date-time form of a local time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

    DateTime() = default;
    static DateTime Now();
    // Nothing for ticks outside 0001-01-01 .. 9999-12-31.
    static std::optional<DateTime> FromUtcTicks(std::int64_t ticks);
    std::int64_t utcTicks() const { return ticks_; }

    struct LocalParts {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
        std::int64_t fraction = 0;  // ticks within the second, 0 .. 9'999'999
        int offsetSeconds = 0;      // local time minus UTC
    };
    LocalParts ToLocal() const;

    // "2021-07-26T15:27:15.5+08:00": the fraction only when there is one (up to 7 digits,
    // trailing zeros dropped), then the local offset.
    std::string ToIso8601() const;
    // Reads that form; the offset may also be "Z" or absent (then the text is local time).
    static std::optional<DateTime> ParseIso8601(std::string_view text, std::string& error);

    // The binary form of this moment as a local time: UTC ticks with bit 63 set (so negative).
    std::int64_t ToBinary() const;
    // Reads any binary form (local, UTC or unspecified kind); nothing when out of range.
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    // A reading of the local wall clock (no zone) to the moment it names.
    static std::optional<DateTime> FromLocalClock(int year, int month, int day, int hour, int minute, int second,
                                                  std::int64_t fraction);
    std::int64_t ticks_ = 0;
};
