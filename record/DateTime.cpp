/*
 * Converts moments between UTC ticks of 100 ns counted from 0001-01-01, ISO 8601 text, local
 * calendar fields and a 64-bit binary form. The tick count is the only state; local fields are
 * worked out on demand from the device's time zone. Text and binary input ends in FromUtcTicks,
 * which rejects ticks out of range, and readings without an offset first pass through
 * FromLocalClock. The two calendar helpers at the top are inverses of each other and do their sums
 * on years that begin in March.
 */
#include "record/DateTime.h"

#include <chrono>
#include <ctime>

namespace {

constexpr std::uint64_t kKindMask = 0xC000'0000'0000'0000ULL;
constexpr std::uint64_t kKindUtc = 0x4000'0000'0000'0000ULL;
// The top two bits hold the kind and the low 62 the ticks. Testing this one bit catches both kinds
// that have it set, whatever bit 62 says.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;

// Days from 0001-01-01 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Shifted so that the year starts on 1 March.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, so the year within the 400-year era stays in 0 to 399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // March is month 0, which puts the leap day last in the year. The fraction gives the days
    // before a month: 31 for April (mp 1), 61 for May (mp 2).
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 0001-01-01, doe is 306 and the result -719162, which the next line brings to 0.
    std::int64_t daysFromUnix = era * 146097 + doe - 719468;
    return daysFromUnix + DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
}

void CivilFromDays(std::int64_t daysFrom0001, int& year, int& month, int& day) {
    std::int64_t z = daysFrom0001 - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far so that 365 divides evenly. Day 1460, a 29 February,
    // becomes 1459 and stays in year 3 instead of starting year 4.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 31 gives 157 / 153 = 1, April, and the line below makes it day
    // 1.
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, since it indexes the array directly.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds towards minus infinity where plain division rounds towards zero. One tick before 1970
// thus falls in second -1, not second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// UTC offset of the local zone at a Unix second.
int LocalOffsetAt(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A failed lookup counts as offset 0, so local time then equals UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Fixed-width decimal reader over the text being parsed.
struct Cursor {
    std::string_view s;
    size_t pos = 0;
    // Moves on only when all the digits are there; on failure both pos and out keep their values.
    bool Digits(size_t count, int& out) {
        if (pos + count > s.size()) return false;
        int v = 0;
        for (size_t i = 0; i < count; ++i) {
            char c = s[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos += count;
        out = v;
        return true;
    }
    bool Char(char c) {
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return pos == s.size(); }
};

}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime(kUnixEpochTicks + sinceUnix / 100);
}

std::optional<DateTime> DateTime::FromUtcTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks);
}

DateTime::LocalParts DateTime::ToLocal() const {
    LocalParts p;
    std::int64_t unixSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
    p.offsetSeconds = LocalOffsetAt(unixSeconds);
    std::int64_t local = ticks_ + static_cast<std::int64_t>(p.offsetSeconds) * kTicksPerSecond;
    // Near the start of year 1 a negative offset can make local negative. Rounding down keeps the
    // time of day positive and puts the date in year 0.
    std::int64_t days = FloorDiv(local, kTicksPerDay);
    std::int64_t inDay = local - days * kTicksPerDay;
    CivilFromDays(days, p.year, p.month, p.day);
    std::int64_t secs = inDay / kTicksPerSecond;
    p.fraction = inDay % kTicksPerSecond;
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

std::string DateTime::ToIso8601() const {
    LocalParts p = ToLocal();
    std::string year = std::to_string(p.year);
    while (year.size() < 4) year.insert(0, "0");
    std::string out = year + "-" + TwoDigits(p.month) + "-" + TwoDigits(p.day) + "T" + TwoDigits(p.hour) + ":" +
                      TwoDigits(p.minute) + ":" + TwoDigits(p.second);
    if (p.fraction != 0) {
        std::string f = std::to_string(p.fraction);
        // Leading zeros carry the value: 500000 ticks become "0500000" and, once trimmed, ".05".
        f.insert(0, 7 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += "." + f;
    }
    int off = p.offsetSeconds;
    out += off < 0 ? "-" : "+";
    // The sign is already written, so the fields come from the magnitude: -12600 gives "-03:30".
    off = off < 0 ? -off : off;
    out += TwoDigits(off / 3600) + ":" + TwoDigits(off / 60 % 60);
    return out;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text, std::string& error) {
    Cursor c{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(c.Digits(4, year) && c.Char('-') && c.Digits(2, month) && c.Char('-') && c.Digits(2, day) && c.Char('T') &&
          c.Digits(2, hour) && c.Char(':') && c.Digits(2, minute) && c.Char(':') && c.Digits(2, second))) {
        error = "date-time \"" + std::string(text) + "\" is not in the form yyyy-MM-ddTHH:mm:ss";
        return std::nullopt;
    }
    // The month is checked before DaysInMonth uses it. Second 60 and hour 24 are refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        error = "date-time \"" + std::string(text) + "\" names no real moment";
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (c.Char('.')) {
        int digits = 0;
        while (c.pos < text.size() && text[c.pos] >= '0' && text[c.pos] <= '9' && digits < 7) {
            fraction = fraction * 10 + (text[c.pos] - '0');
            ++c.pos;
            ++digits;
        }
        if (digits == 0 || (c.pos < text.size() && text[c.pos] >= '0' && text[c.pos] <= '9')) {
            error = "date-time \"" + std::string(text) + "\" has a fraction of no or more than seven digits";
            return std::nullopt;
        }
        // Scales to ticks: ".05" reads as 5 with two digits and becomes 500000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    std::optional<DateTime> out;
    if (c.AtEnd()) {
        out = FromLocalClock(year, month, day, hour, minute, second, fraction);
    } else {
        int offset = 0;
        if (c.Char('Z')) {
            offset = 0;
        } else {
            int sign = c.Char('+') ? 1 : (c.Char('-') ? -1 : 0);
            int oh = 0, om = 0;
            if (sign == 0 || !c.Digits(2, oh) || !c.Char(':') || !c.Digits(2, om) || oh > 14 || om > 59) {
                error = "date-time \"" + std::string(text) + "\" has a malformed UTC offset";
                return std::nullopt;
            }
            offset = sign * (oh * 3600 + om * 60);
        }
        if (!c.AtEnd()) {
            error = "date-time \"" + std::string(text) + "\" has trailing characters";
            return std::nullopt;
        }
        std::int64_t local = DaysFromCivil(year, month, day) * kTicksPerDay +
                             (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond + fraction;
        // Local time is UTC plus offset, so 12:00 at +02:00 is stored as 10:00.
        out = FromUtcTicks(local - static_cast<std::int64_t>(offset) * kTicksPerSecond);
    }
    // The moment must also be writable again: its local date has to keep a four-digit year.
    if (out && (out->ToLocal().year < 1 || out->ToLocal().year > 9999)) out.reset();
    if (!out) error = "date-time \"" + std::string(text) + "\" is out of range";
    return out;
}

std::optional<DateTime> DateTime::FromLocalClock(int year, int month, int day, int hour, int minute, int second,
                                                 std::int64_t fraction) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime decide from the zone's rules whether daylight saving applies.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        // mktime's error value is also 1969-12-31T23:59:59 UTC; work it out by the offset instead.
        std::int64_t local = DaysFromCivil(year, month, day) * kTicksPerDay +
                             (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
        // Looks up the offset at the wall reading taken as if it were UTC, because the true Unix
        // second is not known yet.
        std::int64_t guessUnix = FloorDiv(local - kUnixEpochTicks, kTicksPerSecond);
        return FromUtcTicks(local - static_cast<std::int64_t>(LocalOffsetAt(guessUnix)) * kTicksPerSecond + fraction);
    }
    return FromUtcTicks(kUnixEpochTicks + static_cast<std::int64_t>(t) * kTicksPerSecond + fraction);
}

// Stores the UTC ticks unchanged and marks them local; FromBinary takes them back without any zone
// conversion.
std::int64_t DateTime::ToBinary() const {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kLocalMask);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    const auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) != 0 || (bits & kKindMask) == kKindUtc) return FromUtcTicks(ticks);
    // Unspecified kind: a wall-clock reading of this device.
    if (ticks > kMaxTicks) return std::nullopt;
    int year = 0, month = 0, day = 0;
    // The mask leaves ticks non-negative, so plain division and remainder are enough here.
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t inDay = ticks % kTicksPerDay;
    CivilFromDays(days, year, month, day);
    std::int64_t secs = inDay / kTicksPerSecond;
    return FromLocalClock(year, month, day, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                          static_cast<int>(secs % 60), inDay % kTicksPerSecond);
}
