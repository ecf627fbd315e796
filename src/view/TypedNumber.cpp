/*
 * Reads a wavelength typed by hand: an optional sign, digits with '.' or ',' as the decimal point,
 * an optional exponent, then an optional unit name. The mantissa text and the exponent are kept
 * alongside the value. TypedValueIn converts into the display unit by adding the unit's power of
 * ten to that exponent and parsing again, so the conversion rounds only once. Problem becomes
 * NotANumber as soon as the text is not blank, and it is cleared only on the full success path.
 */
#include "view/TypedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace view {

namespace {

// Only ASCII digits count, which keeps digitValue in 0..9 where the exponent is summed.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Far beyond any double's exponent; holds the sums of exponents clear of overflow.
constexpr long kExponentBound = 100000;

// The unit a text names; none when the text names no unit we know.
std::optional<TTypedUnit> UnitOf(const QString& text) {
    // An empty remainder means no unit was typed, and it is accepted as None.
    if (text.isEmpty()) return TTypedUnit::None;
    struct Name {
        const char* text;
        TTypedUnit unit;
    };
    static const Name kNames[] = {
        {"nm", TTypedUnit::Nanometres},
        {"\u00C5", TTypedUnit::Angstroms},  // Latin capital A with ring
        {"\u212B", TTypedUnit::Angstroms},  // the angstrom sign
        {"A", TTypedUnit::Angstroms},
        {"Angstrom", TTypedUnit::Angstroms},
        {"Angstr\u00F6m", TTypedUnit::Angstroms},
        {"\u00C5ngstr\u00F6m", TTypedUnit::Angstroms},
        {"angstrem", TTypedUnit::Angstroms},
        {"\u00B5m", TTypedUnit::Micrometres},  // micro sign
        {"\u03BCm", TTypedUnit::Micrometres},  // Greek mu
        {"um", TTypedUnit::Micrometres},
    };
    for (const Name& name : kNames) {
        // The whole remainder must match one name, ignoring case: "NM" and "a" are accepted, while
        // "nm." is not.
        if (text.compare(QString::fromUtf8(name.text), Qt::CaseInsensitive) == 0) return name.unit;
    }
    return std::nullopt;
}

// Mantissa × 10^exponent as the nearest double; false when a double cannot hold it.
bool ToDouble(const QString& mantissa, long exponent, double& value) {
    // For example "1.5" with exponent -3 becomes "1.5e-3". from_chars always reads '.' as the
    // point, whatever the locale.
    const std::string text = mantissa.toStdString() + 'e' + std::to_string(exponent);
    double result = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be read. An out-of-range result or an infinite one is refused.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(result)) {
        return false;
    }
    value = result;
    return true;
}

// Powers of ten from a unit to nanometres.
int PowerToNanometres(TTypedUnit unit) {
    // 1 Å is 10^-1 nm and 1 µm is 10^3 nm.
    switch (unit) {
        case TTypedUnit::Angstroms:
            return -1;
        case TTypedUnit::Micrometres:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

TTypedNumber ReadTypedNumber(const QString& text) {
    const QString typed = text.trimmed();
    TTypedNumber number;
    // Blank text returns the struct's defaults before the NotANumber mark is set.
    if (typed.isEmpty()) return number;
    number.Problem = TTypedProblem::NotANumber;

    qsizetype i = 0;
    const qsizetype n = typed.size();
    QString mantissa;
    if (typed[i] == QLatin1Char('+') || typed[i] == QLatin1Char('-')) {
        if (typed[i] == QLatin1Char('-')) mantissa += QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    while (i < n && IsDigit(typed[i])) mantissa += typed[i++], ++digits;
    // Only one separator is taken. In "1,234.5" the number ends at the '.', the remainder ".5"
    // names no unit, and the text is refused.
    if (i < n && (typed[i] == QLatin1Char('.') || typed[i] == QLatin1Char(','))) {
        mantissa += QLatin1Char('.');
        ++i;
        while (i < n && IsDigit(typed[i])) mantissa += typed[i++], ++digits;
    }
    // The digits are counted on both sides of the point, so ".5" and "5." are read, but "." or "-"
    // alone is not.
    if (digits == 0) return number;

    long exponent = 0;
    if (i < n && (typed[i] == QLatin1Char('e') || typed[i] == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < n && (typed[i] == QLatin1Char('+') || typed[i] == QLatin1Char('-'))) {
            negative = typed[i++] == QLatin1Char('-');
        }
        // An 'e' with no digits after it, as in "5e nm", refuses the text.
        if (!(i < n && IsDigit(typed[i]))) return number;
        while (i < n && IsDigit(typed[i])) {
            exponent = std::min(exponent * 10 + typed[i++].digitValue(), kExponentBound);
        }
        if (negative) exponent = -exponent;
    }

    const std::optional<TTypedUnit> unit = UnitOf(typed.mid(i).trimmed());
    if (!unit) return number;
    double value = 0.0;
    if (!ToDouble(mantissa, exponent, value)) return number;

    number.Problem = TTypedProblem::None;
    number.Value = value;
    number.Unit = *unit;
    number.Mantissa = mantissa;
    // The clamp holds the exponent to ±100000, which fits in an int.
    number.Exponent = static_cast<int>(exponent);
    return number;
}

// With no unit, the value is taken as already in the display unit. Otherwise the shift goes to
// nanometres, plus one more power for ångströms. "0.5 µm" gives shift 3 (500) in nanometres and 4
// (5000) in ångströms, and "5000 Å" gives shift -1 (500) in nanometres.
double TypedValueIn(const TTypedNumber& number, bool angstroms) {
    if (number.Problem != TTypedProblem::None) return std::numeric_limits<double>::quiet_NaN();
    if (number.Unit == TTypedUnit::None) return number.Value;
    const int shift = PowerToNanometres(number.Unit) + (angstroms ? 1 : 0);
    double value = 0.0;
    if (!ToDouble(number.Mantissa, static_cast<long>(number.Exponent) + shift, value)) {
        // A unit's power of ten carried it out of the doubles' range.
        return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

}  // namespace view
