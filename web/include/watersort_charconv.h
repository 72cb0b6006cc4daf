// Floating-point text conversions with the results the standard gives std::to_chars and
// std::from_chars: the shortest text that reads back as the same value (fixed or scientific,
// whichever is shorter, fixed on a tie; a whole number with its exact digits), printf's text for
// a given precision, and strict reading of plain decimals. The browser build's <charconv> (beside
// this file) names them std::; the desktop tests compare them with the standard library's.
#pragma once
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace watersort_charconv {

inline std::to_chars_result Copy(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

inline bool ReadsBack(const char* text, float value) { return std::strtof(text, nullptr) == value; }
inline bool ReadsBack(const char* text, double value) { return std::strtod(text, nullptr) == value; }

// The fewest significant digits that read back as value (finite, not zero): the digits without
// trailing zeros and the decimal exponent of the first one.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    char buf[64];
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int p = 1; p <= most; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(value));
        if (p == most || ReadsBack(buf, value)) break;
    }
    digits.clear();
    const char* c = buf;
    if (*c == '-') ++c;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digits.push_back(*c);
    exponent = std::atoi(c + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out + e;
}

// Fixed text of the digits; a whole number is written with all its exact digits, as the
// standard libraries do (123456792, not 123456790), which printf gives.
template <typename T>
std::string Fixed(T value, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (n <= exponent + 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
        return buf;
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
}

template <typename T>
std::to_chars_result Shortest(char* first, char* last, T value, std::chars_format fmt) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Copy(first, last, sign + "nan");
    if (std::isinf(value)) return Copy(first, last, sign + "inf");
    if (value == 0) return Copy(first, last, sign + (fmt == std::chars_format::scientific ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(value, digits, exponent);
    if (fmt == std::chars_format::scientific) return Copy(first, last, sign + Scientific(digits, exponent));
    if (fmt == std::chars_format::fixed) return Copy(first, last, sign + Fixed(value, digits, exponent));
    std::string fixed = Fixed(value, digits, exponent), scientific = Scientific(digits, exponent);
    return Copy(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

// printf's text of value with one of the four conversions.
inline std::string Printf(std::chars_format fmt, int precision, double value) {
    char buf[512];
    int n;
    if (fmt == std::chars_format::scientific) n = std::snprintf(buf, sizeof buf, "%.*e", precision, value);
    else if (fmt == std::chars_format::fixed) n = std::snprintf(buf, sizeof buf, "%.*f", precision, value);
    else if (fmt == std::chars_format::hex) n = std::snprintf(buf, sizeof buf, "%.*a", precision, value);
    else n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buf) return std::string(buf, static_cast<std::size_t>(n));
    // Fixed text of a huge value, or a huge precision.
    std::string text(static_cast<std::size_t>(n), '\0');
    if (fmt == std::chars_format::fixed) std::snprintf(text.data(), text.size() + 1, "%.*f", precision, value);
    else if (fmt == std::chars_format::scientific) std::snprintf(text.data(), text.size() + 1, "%.*e", precision, value);
    else if (fmt == std::chars_format::hex) std::snprintf(text.data(), text.size() + 1, "%.*a", precision, value);
    else std::snprintf(text.data(), text.size() + 1, "%.*g", precision, value);
    return text;
}

template <typename T>
std::to_chars_result WithPrecision(char* first, char* last, T value, std::chars_format fmt, int precision) {
    if (precision < 0) precision = 6;
    std::string text = Printf(fmt, precision, static_cast<double>(value));
    if (fmt == std::chars_format::hex) {  // no "0x", as the standard writes it
        std::size_t x = text.find("0x");
        if (x != std::string::npos) text.erase(x, 2);
    }
    return Copy(first, last, text);
}

// The longest prefix of [first, last) that is a number in fmt: its length, 0 when there is none.
inline std::size_t NumberLength(const char* first, const char* last, std::chars_format fmt) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto word = [&](const char* w) {
        std::size_t n = std::strlen(w);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != w[i]) return false;
        return true;
    };
    if (word("infinity")) return static_cast<std::size_t>(p + 8 - first);
    if (word("inf") || word("nan")) return static_cast<std::size_t>(p + 3 - first);
    if (fmt == std::chars_format::hex) return 0;  // not used by the game
    const char* digitsStart = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
        const char* f = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > f;
    }
    if (!any) return 0;
    const bool mayExp = fmt != std::chars_format::fixed;
    if (mayExp && p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* d = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > d) p = e;
        else if (fmt == std::chars_format::scientific) return 0;
    } else if (fmt == std::chars_format::scientific) {
        return 0;
    }
    return static_cast<std::size_t>(p - first);
}

inline float Read(const char* text, float*) { return std::strtof(text, nullptr); }
inline double Read(const char* text, double*) { return std::strtod(text, nullptr); }

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format fmt) {
    const std::size_t n = NumberLength(first, last, fmt);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);
    errno = 0;
    T read = Read(text.c_str(), static_cast<T*>(nullptr));
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {first + n, std::errc::result_out_of_range};
    value = read;
    return {first + n, std::errc()};
}

}  // namespace watersort_charconv
