/*
 * Builds decimal texts by first getting the rounded significant digits and the decimal exponent
 * from std::to_chars, then placing the point or exponent by hand. Format does this for both types,
 * with the digit counts and the exponent limit passed in; the Json forms only add to its result.
 * The conversions do not depend on the locale, so the point stays a point on every device.
 */
#include "record/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace NumberText {
namespace {

// Scientific digits of value with the given number of significant digits: the digit string
// (no point, trailing zeros dropped) and the decimal exponent of its first digit.
template <typename T>
bool Digits(T value, int significant, std::string& digits, int& exponent) {
    char buf[64];
    // In scientific form the precision counts digits after the point, hence one less than the
    // significant digits wanted. 1234.5 yields the digits "12345" and exponent 3.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    if (ec != std::errc()) return false;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    size_t e = text.find('e');
    if (e == std::string_view::npos) return false;
    digits.clear();
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return true;
}

// Tells whether the shorter text is exact enough: it is parsed again as the same type and must
// equal value.
template <typename T>
bool ReadsBack(T value, int significant) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    if (ec != std::errc()) return false;
    T back{};
    auto res = std::from_chars(buf, end, back);
    return res.ec == std::errc() && back == value;
}

template <typename T>
std::string Format(T value, int shortDigits, int longDigits, int exponentFrom) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";

    // 0.1 + 0.2 at 15 digits reads back as 0.3, a different double, so it is written with 17 as
    // 0.30000000000000004.
    int significant = ReadsBack(value, shortDigits) ? shortDigits : longDigits;
    std::string digits;
    int exponent = 0;
    if (!Digits(std::fabs(value), significant, digits, exponent)) return sign + "0";

    std::string out = sign;
    if (exponent < -4 || exponent >= exponentFrom) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        std::string exp = std::to_string(std::abs(exponent));
        if (exp.size() < 2) exp.insert(0, "0");
        out += (exponent < 0 ? "E-" : "E+") + exp;
        return out;
    }
    // Exponents -1 to -4 get leading zeros: 0.00025 has digits "25" and exponent -4, so three
    // zeros follow the point.
    if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    // Digits before the point. For 1234.5 this is 4, which splits "12345"; for 1200 the digits
    // "12" are filled up with two zeros.
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
    } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return out;
}

std::string WithDecimalPlace(std::string text) {
    // "NaN" and exponent forms are caught by their capital letters, but "Infinity" has neither E
    // nor N and needs its own test.
    if (text.find_first_of(".EN") == std::string::npos && text.find("Infinity") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string Double(double value) { return Format(value, 15, 17, 15); }
std::string Float(float value) { return Format(value, 7, 9, 7); }
std::string JsonDouble(double value) { return WithDecimalPlace(Double(value)); }
std::string JsonFloat(float value) { return WithDecimalPlace(Float(value)); }

}  // namespace NumberText
