// The browser build's floating-point <charconv> (web/include/watersort_charconv.h), checked here
// against the desktop's standard library: the same text out, the same value and errors in.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "web/include/watersort_charconv.h"

namespace {

// The reference text: with no format or precision given, to_chars writes the shortest text that
// reads back as the same value. It adds no terminating null, so the string ends at r.ptr.
template <typename T>
std::string Standard(T v) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
template <typename T>
std::string Ours(T v) {
    char buf[512];
    auto r = watersort_charconv::Shortest(buf, buf + sizeof buf, v, std::chars_format::general);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}
template <typename T>
std::string StandardPrecision(T v, std::chars_format f, int p) {
    // The buffer has to hold the longest text asked for below: 1e300 in fixed form with 17
    // decimals takes 301 digits, a point and 17 more, 319 characters.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, f, p);
    return std::string(buf, r.ptr);
}
template <typename T>
std::string OursPrecision(T v, std::chars_format f, int p) {
    char buf[512];
    auto r = watersort_charconv::WithPrecision(buf, buf + sizeof buf, v, f, p);
    return std::string(buf, r.ptr);
}

template <typename T>
void ExpectSameReading(const std::string& text) {
    // Both results start at 7 because a failed from_chars leaves its value alone. After a bad text
    // both must still be 7, so a reader that writes zero on failure is caught.
    T a = 7, b = 7;
    auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
    auto rb = watersort_charconv::FromChars(text.data(), text.data() + text.size(), b, std::chars_format::general);
    EXPECT_EQ(rb.ptr - text.data(), ra.ptr - text.data()) << "'" << text << "'";
    EXPECT_EQ(rb.ec, ra.ec) << "'" << text << "'";
    // NaN is unequal to itself, so EXPECT_EQ would fail even when both readers agree.
    if (std::isnan(a)) EXPECT_TRUE(std::isnan(b)) << "'" << text << "'";
    else EXPECT_EQ(b, a) << "'" << text << "'";
}

}  // namespace

TEST(CharconvTest, ShortestTextOfTheValuesTheGameWritesIsTheStandardOne) {
    // Amounts, cash, times, large and tiny values; whole numbers beyond a float's digits keep
    // their exact digits (123456792).
    for (float v : {0.0f, -0.0f, 1.0f, 0.9f, 2.97f, 1.5f, 0.25f, 3.88f, 100.0f, 1e6f, 1e7f, 123456792.0f, 1e-5f,
                    -4.0f, 3.4e38f, 1e-45f})
        EXPECT_EQ(Ours(v), Standard(v)) << v;
    for (double v : {0.0, 0.1, 1.0 / 3, 2718.0, 1e21, 1e22, 5e-324, -1.7976931348623157e308, 638000000000000000.0})
        EXPECT_EQ(Ours(v), Standard(v)) << v;
}

TEST(CharconvTest, RandomValuesWriteAndReadAsTheStandardLibraryDoes) {
    std::mt19937_64 random(2718);
    // Writing differences are counted and the loop ends once ten are reached, so a broken writer
    // gives a short run and one failure here.
    int differences = 0;
    for (int i = 0; i < 100000 && differences < 10; ++i) {
        const std::uint32_t fbits = static_cast<std::uint32_t>(random());
        const std::uint64_t dbits = random();
        float f;
        double d;
        // Copying random bits gives values over the whole exponent range, subnormals, infinities
        // and NaNs among them; the non-finite ones are skipped below.
        std::memcpy(&f, &fbits, sizeof f);
        std::memcpy(&d, &dbits, sizeof d);
        // Eighths from 0 to 499.875 (3999 / 8), which a float holds exactly.
        const float amount = static_cast<float>(random() % 4000) / 8;  // the board's amounts
        for (float v : {f, amount}) {
            if (!std::isfinite(v)) continue;
            if (Ours(v) != Standard(v)) ++differences;
            ExpectSameReading<float>(Standard(v));
        }
        if (std::isfinite(d)) {
            if (Ours(d) != Standard(d)) ++differences;
            ExpectSameReading<double>(Standard(d));
            if (OursPrecision(d, std::chars_format::scientific, 3) != StandardPrecision(d, std::chars_format::scientific, 3))
                ++differences;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(CharconvTest, PrecisionAndFormatsFollowPrintf) {
    for (int p : {0, 1, 2, 6, 9, 17})
        for (double v : {0.0, 1.0, 3.88, 1234.5678, -0.000123, 1e300}) {
            EXPECT_EQ(OursPrecision(v, std::chars_format::scientific, p), StandardPrecision(v, std::chars_format::scientific, p));
            EXPECT_EQ(OursPrecision(v, std::chars_format::fixed, p), StandardPrecision(v, std::chars_format::fixed, p));
            EXPECT_EQ(OursPrecision(v, std::chars_format::general, p), StandardPrecision(v, std::chars_format::general, p));
        }
    // 123.25 needs six characters and the buffer has four, so the call must fail as to_chars does:
    // value_too_large, with ptr at the end of the buffer.
    char tiny[4];
    auto r = watersort_charconv::Shortest(tiny, tiny + sizeof tiny, 123.25, std::chars_format::general);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, tiny + sizeof tiny);
}

TEST(CharconvTest, ReadingStopsAndFailsWhereTheStandardLibraryDoes) {
    for (const char* text : {"", "-", ".", "e5", "1e", "1e+", "+1", " 1", "1.5x", "1e400", "-1e400", "1e-400", "-0",
                             "nan", "inf", "-Infinity", "0x10", "00012.50e-1", "3.88 RMB", ".5", "5.", "1E5"}) {
        // "1e" and "1e+" read as 1 and stop after the first character, since an exponent without
        // digits is not part of the number. "+1" and " 1" fail at the start, because from_chars
        // takes neither a plus sign nor leading space.
        ExpectSameReading<double>(text);
        ExpectSameReading<float>(text);
    }
}
