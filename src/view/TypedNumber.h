#pragma once

#include <QString>

// Numbers a user types into our windows: a wavelength, a tolerance, a width. The same reading
// everywhere, whatever the system's locale, so that "587,56" and "587.56" mean the same.
namespace view {

// A unit typed after a number.
enum class TTypedUnit {
    None,         // no unit: the number is in the unit the window shows
    Nanometres,   // "nm"
    Angstroms,    // "Å", "A", "Angstrom", "ångström", "angstrem"
    Micrometres,  // "µm", "um"
};

enum class TTypedProblem {
    None,
    Empty,       // nothing but blanks
    NotANumber,  // anything else that is not a number with an optional unit
};

struct TTypedNumber {
    TTypedProblem Problem = TTypedProblem::Empty;
    double Value = 0.0;  // as typed, in Unit; 0 unless Problem is None
    TTypedUnit Unit = TTypedUnit::None;
    // The number in plain C notation with its power of ten apart, so that a change of unit
    // scales it exactly: Value is Mantissa × 10^Exponent read as one rounding to a double.
    QString Mantissa;  // "587.56", "-5", ".5"
    int Exponent = 0;
};

// Reads a typed number: blanks around it are ignored; then an optional sign, digits with at most
// one decimal separator, which is '.' or ',' whatever the locale (group separators are never
// accepted, so "1,000.5" and "1 000" are no numbers), an optional exponent ("5.8756e2"), and
// optionally, after any blanks, one unit, in upper or lower case: "nm"; "Å" (either code point),
// "A", "Angstrom", "Angström", "Ångström", "angstrem"; "µm" (micro sign or Greek mu), "um".
// A value that a double cannot hold ("1e999") is not a number, nor are "inf", "nan" or "0x10".
TTypedNumber ReadTypedNumber(const QString& text);

// The typed value in the window's unit, nanometres or ångströms: a number without a unit is
// already in it; one with a unit is converted by a power of ten applied to its digits, so that
// "587.56 nm" in ångströms is exactly the double nearest 5875.6. NaN when Problem is not None.
double TypedValueIn(const TTypedNumber& number, bool angstroms);

}  // namespace view
