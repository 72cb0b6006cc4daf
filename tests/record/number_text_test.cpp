// Number texts of the save file: round-trip digits, ".0" for whole numbers, exponent forms.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>

#include "record/NumberText.h"

// Pins the exact text the number formatters give for chosen doubles and floats, then checks on
// random bit patterns that the text parses back to the same value. Both halves are needed: a round
// trip alone would not notice a changed spelling, since 12 and 12.0 parse alike. The Json forms
// add ".0" to whole numbers in fixed notation, while the plain forms leave them bare.
TEST(NumberText, DoubleForms) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.0"},
        {12.0, "12.0"},
        {0.35, "0.35"},
        {-3.5, "-3.5"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},      // needs 17 digits
        {1.0 / 3.0, "0.33333333333333331"},      // 15 digits would not read back
        {0.0001, "0.0001"},                      // still fixed
        {0.00001, "1E-05"},                      // below 0.0001: exponent, no ".0"
        {0.000012345, "1.2345E-05"},
        {-2.5e-7, "-2.5E-07"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {5e-324, "4.94065645841247E-324"},      // 15 digits suffice for the least subnormal
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(NumberText::JsonDouble(value), text) << value;
    EXPECT_EQ(NumberText::Double(12.0), "12");
    EXPECT_EQ(NumberText::Double(0.3), "0.3");
}

TEST(NumberText, FloatForms) {
    // Fixed notation ends between 1234567 and 1e7. 16777216 needs eight digits: cut to seven it
    // would be 1.677722E+07, which reads back as 16777220.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {0.3f, "0.3"},
        {2.97f, "2.97"},
        {1234567.0f, "1234567.0"},
        {1e7f, "1E+07"},
                {16777216.0f, "1.6777216E+07"},
        {0.00001f, "1E-05"},
        {3.4028235e38f, "3.40282347E+38"},
        {1.17549435e-38f, "1.17549435E-38"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(NumberText::JsonFloat(value), text) << value;
    EXPECT_EQ(NumberText::Float(1.0f), "1");
}

TEST(NumberText, NotANumberAndInfinities) {
    EXPECT_EQ(NumberText::JsonDouble(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberText::JsonDouble(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(NumberText::JsonFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// Every text reads back to the very same value, across the whole range of magnitudes.
TEST(NumberText, RandomValuesReadBackExactly) {
    // The fixed seed gives the same sequence on each run, so a failing value can be reproduced.
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng();
        double d;
        // Copying raw bits spreads the values over the exponents, subnormals included, where a
        // uniform distribution would give almost only large numbers. NaN and infinities also turn
        // up this way and are skipped.
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        std::string text = NumberText::JsonDouble(d);
        double back = 0;
        auto res = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(res.ec, std::errc()) << text;
        ASSERT_EQ(back, d) << text;

        // The float comes from the upper half of the same 64 bits.
        auto fbits = static_cast<std::uint32_t>(bits >> 32);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (!std::isfinite(f)) continue;
        text = NumberText::JsonFloat(f);
        float fback = 0;
        res = std::from_chars(text.data(), text.data() + text.size(), fback);
        ASSERT_EQ(res.ec, std::errc()) << text;
        ASSERT_EQ(fback, f) << text;
    }
}
