#pragma once

#include <QString>

// Numbers turned into text the way the program shows them, with the system's decimal separator
// (QLocale::system().decimalPoint()). Digits come from the exact binary value of the double,
// rounded half away from zero; no thousands separators.
namespace platform {

// The general conversion: the shortest form with up to 15 significant digits, trailing zeros
// removed and the separator only when a fraction remains. Fixed notation while the rounded value
// has at most 15 digits before the point and is at least 0.00001 in magnitude (the decimal
// exponent lies in -5..14); scientific notation otherwise, as "1.5E20" or "-2E-6": one digit
// before the separator, the exponent with a minus sign only when negative and no leading zeros.
// Zero is "0" (never "-0"); NaN is "NAN", infinities "INF" and "-INF".
QString FloatToStr(double value);
QString FloatToStr(double value, const QString& decimalSeparator);

// The fixed conversion: the value rounded to `precision` significant digits and to `decimals`
// places after the point, then written with exactly `decimals` places ("580.000" for precision 7
// and 3 decimals). A value with more than `precision` digits before the point is written in the
// scientific form of FloatToStr with `precision` significant digits ("1.234568E8"). A value that
// rounds to zero is written without a sign; NaN and infinities as in FloatToStr.
QString FloatToStrF(double value, int precision, int decimals);
QString FloatToStrF(double value, int precision, int decimals, const QString& decimalSeparator);

}  // namespace platform
