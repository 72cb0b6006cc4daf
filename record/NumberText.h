#pragma once
// Decimal texts of doubles and floats in the forms the save file and the log lines use: the
// fewest of two fixed digit counts that read back to the very same value (15 else 17 for a
// double, 7 else 9 for a float), trailing zeros dropped, a point as separator, and an exponent
// ("1E-05", "1.5E+15") for magnitudes below 0.0001 or from 1E+15 (double) / 1E+07 (float) on.
#include <string>

namespace NumberText {

std::string Double(double value);  // 0.35 -> "0.35", 12 -> "12", 0.00001 -> "1E-05"
std::string Float(float value);    // 0.3f -> "0.3", 1e7f -> "1E+07"

// As above, with ".0" appended when the text has neither a point nor an exponent (12 -> "12.0").
// Not-a-number and infinities come out as "NaN", "Infinity", "-Infinity" in both forms.
std::string JsonDouble(double value);
std::string JsonFloat(float value);

}  // namespace NumberText
