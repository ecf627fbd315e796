#include "platform/Format.h"

#include <QLocale>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The general conversion's number of significant digits.
constexpr int kGeneralPrecision = 15;
// The longest exact decimal expansion of a double has 767 significant digits; asking printf for
// more makes the expansion exact, so the rounding below sees the true value and not a value
// printf has already rounded.
constexpr int kExactDigits = 780;
// Most places after the point the fixed conversion writes.
constexpr int kMaxDecimals = 18;

// value = 0.d1d2d3... × 10^exponent; no digits means zero.
struct Decimal {
    bool negative = false;
    int exponent = 0;
    std::string digits;
};

// Significant digits of the short expansion, written truncated: its digits are then the exact
// value's first digits, and any rounding place before its last digit can be decided on them.
constexpr int kShortDigits = 40;

// The value's first `count` significant digits, truncated or (for the whole expansion) exact.
Decimal Expand(double value, int count) {
    char text[kExactDigits + 16];
    const int mode = std::fegetround();
    if (count <= kShortDigits) std::fesetround(FE_TOWARDZERO);  // printf rounds as the mode says
    std::snprintf(text, sizeof text, "%.*e", count - 1, std::fabs(value));
    std::fesetround(mode);
    const char* e = std::strchr(text, 'e');
    Decimal d;
    d.negative = value < 0.0;
    d.exponent = std::atoi(e + 1) + 1;
    d.digits.reserve(static_cast<std::size_t>(count));
    d.digits.push_back(text[0]);
    d.digits.append(text + 2, static_cast<std::size_t>(e - (text + 2)));
    return d;
}

// The decimal digits of a finite value, rounded half away from zero to at most `precision`
// significant digits and at most `decimals` places after the point, trailing zeros removed.
Decimal ToDecimal(double value, int precision, int decimals) {
    if (value == 0.0) return Decimal{};

    Decimal d = Expand(value, kShortDigits);
    long keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
    if (keep + 1 >= kShortDigits) {
        d = Expand(value, kExactDigits + 1);
        keep = std::min<long>(precision, static_cast<long>(d.exponent) + decimals);
    }
    if (keep < 0) return Decimal{};
    if (keep < static_cast<long>(d.digits.size())) {
        const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
        d.digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            std::size_t i = d.digits.size();
            while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
            if (i == 0) {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            } else {
                ++d.digits[i - 1];
            }
        }
    }
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last == std::string::npos ? 0 : last + 1);
    if (d.digits.empty()) return Decimal{};
    return d;
}

QString Special(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

QString Scientific(const Decimal& d, const QString& separator) {
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
        text += separator;
        text += QString::fromLatin1(d.digits.data() + 1, static_cast<int>(d.digits.size() - 1));
    }
    const int exponent = d.exponent - 1;
    text += QLatin1Char('E');
    if (exponent < 0) text += QLatin1Char('-');
    text += QString::number(std::abs(exponent));
    return text;
}

// Digit at position `index` of the digit string, 0 beyond either end.
QChar DigitAt(const Decimal& d, long index) {
    if (index < 0 || index >= static_cast<long>(d.digits.size())) return QLatin1Char('0');
    return QLatin1Char(d.digits[static_cast<std::size_t>(index)]);
}

// The digits before the point, "0" when there are none.
QString IntegerPart(const Decimal& d) {
    if (d.exponent <= 0) return QStringLiteral("0");
    QString text;
    for (long i = 0; i < d.exponent; ++i) text += DigitAt(d, i);
    return text;
}

QString SystemSeparator() { return QLocale::system().decimalPoint(); }

}  // namespace

QString FloatToStr(double value, const QString& decimalSeparator) {
    if (!std::isfinite(value)) return Special(value);
    const Decimal d = ToDecimal(value, kGeneralPrecision, kExactDigits + 400);
    if (d.digits.empty()) return QStringLiteral("0");
    if (d.exponent > kGeneralPrecision || d.exponent < -4) return Scientific(d, decimalSeparator);

    QString text = d.negative ? QStringLiteral("-") : QString();
    text += IntegerPart(d);
    const long fractionDigits = static_cast<long>(d.digits.size()) - d.exponent;
    if (fractionDigits > 0) {
        text += decimalSeparator;
        for (long i = 0; i < fractionDigits; ++i) text += DigitAt(d, d.exponent + i);
    }
    return text;
}

QString FloatToStr(double value) { return FloatToStr(value, SystemSeparator()); }

QString FloatToStrF(double value, int precision, int decimals, const QString& decimalSeparator) {
    if (!std::isfinite(value)) return Special(value);
    precision = std::max(precision, 1);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const Decimal d = ToDecimal(value, precision, decimals);
    if (d.exponent > precision) return Scientific(d, decimalSeparator);

    QString text = d.negative ? QStringLiteral("-") : QString();
    text += IntegerPart(d);
    if (decimals > 0) {
        text += decimalSeparator;
        for (int i = 0; i < decimals; ++i) text += DigitAt(d, static_cast<long>(d.exponent) + i);
    }
    return text;
}

QString FloatToStrF(double value, int precision, int decimals) {
    return FloatToStrF(value, precision, decimals, SystemSeparator());
}

}  // namespace platform
