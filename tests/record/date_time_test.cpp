// Local date-times: ISO 8601 with offset and the binary form of a local time.
#include <gtest/gtest.h>

#include "record/DateTime.h"
#include "tests/record/RecordTestSupport.h"

namespace {
using recordtest::InZone;

DateTime Parse(const std::string& text) {
    std::string error;
    auto t = DateTime::ParseIso8601(text, error);
    EXPECT_TRUE(t.has_value()) << text << ": " << error;
    return t.value_or(DateTime{});
}
}  // namespace

TEST(DateTime, IsoFormCarriesTheLocalOffset) {
    InZone zone("CST-8");
    DateTime t = Parse("2021-07-26T15:27:15.5+08:00");
    EXPECT_EQ(t.ToIso8601(), "2021-07-26T15:27:15.5+08:00");
    // The same moment written in another zone reads as that instant and shows in local time.
    EXPECT_EQ(Parse("2021-07-26T07:27:15.5Z"), t);
    EXPECT_EQ(Parse("2021-07-26T02:27:15.5-05:00").ToIso8601(), "2021-07-26T15:27:15.5+08:00");
    // Without an offset the text is local time.
    EXPECT_EQ(Parse("2021-07-26T15:27:15.5"), t);
    // Whole seconds show no fraction; seven digits are kept, trailing zeros dropped.
    EXPECT_EQ(Parse("2021-01-02T03:04:05+08:00").ToIso8601(), "2021-01-02T03:04:05+08:00");
    EXPECT_EQ(Parse("2021-01-02T03:04:05.1234567+08:00").ToIso8601(), "2021-01-02T03:04:05.1234567+08:00");
    EXPECT_EQ(Parse("2021-01-02T03:04:05.0010000+08:00").ToIso8601(), "2021-01-02T03:04:05.001+08:00");
}

TEST(DateTime, NegativeAndDaylightOffsets) {
    InZone zone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(Parse("2021-01-15T12:00:00Z").ToIso8601(), "2021-01-15T07:00:00-05:00");
    EXPECT_EQ(Parse("2021-07-15T12:00:00Z").ToIso8601(), "2021-07-15T08:00:00-04:00");
    InZone half("IST-5:30");
    EXPECT_EQ(Parse("2021-07-15T12:00:00Z").ToIso8601(), "2021-07-15T17:30:00+05:30");
}

TEST(DateTime, NowRoundTripsThroughBothForms) {
    InZone zone("CST-8");
    DateTime now = DateTime::Now();
    EXPECT_EQ(Parse(now.ToIso8601()), now);
    std::int64_t binary = now.ToBinary();
    EXPECT_LT(binary, 0) << "the local mark is the top bit";
    EXPECT_EQ(static_cast<std::uint64_t>(binary) & 0x3FFF'FFFF'FFFF'FFFFULL, static_cast<std::uint64_t>(now.utcTicks()));
    auto back = DateTime::FromBinary(binary);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, now);
}

TEST(DateTime, BinaryFormsOfOtherKinds) {
    InZone zone("CST-8");
    DateTime t = Parse("2021-07-26T15:27:15+08:00");
    // UTC kind: the ticks with bit 62 set.
    auto utc = DateTime::FromBinary(static_cast<std::int64_t>(static_cast<std::uint64_t>(t.utcTicks()) | (1ULL << 62)));
    ASSERT_TRUE(utc);
    EXPECT_EQ(*utc, t);
    // Unspecified kind: a reading of the local clock.
    std::int64_t localTicks = t.utcTicks() + 8LL * 3600 * DateTime::kTicksPerSecond;
    auto local = DateTime::FromBinary(localTicks);
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, t);
    // Beyond year 9999.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<std::int64_t>(0x8000'0000'0000'0000ULL | 0x3FFF'FFFF'FFFF'FFFFULL)));
}

TEST(DateTime, MalformedTextsAreRefused) {
    for (const char* text : {"", "2021-07-26", "2021-07-26 15:27:15", "2021-13-01T00:00:00", "2021-02-29T00:00:00",
                             "2021-07-26T24:00:00", "2021-07-26T15:27:15.", "2021-07-26T15:27:15.12345678",
                             "2021-07-26T15:27:15+8:00", "2021-07-26T15:27:15+08:00x", "0000-01-01T00:00:00Z",
                             "2021-07-26T15:27:15+15:00", "21-07-26T15:27:15"}) {
        std::string error;
        EXPECT_FALSE(DateTime::ParseIso8601(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string error;
    EXPECT_TRUE(DateTime::ParseIso8601("2024-02-29T23:59:59.9999999+14:00", error)) << error;
}
