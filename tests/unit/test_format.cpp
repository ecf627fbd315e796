/*
 * Checks platform::FloatToStr and platform::FloatToStrF against expected texts. FloatToStr should
 * give the shortest form of up to 15 significant digits, switch to scientific notation outside a
 * fixed range, and round half away from zero on the exact binary value. Both functions should
 * write NaN and infinities as words and use either the separator they are given or the system
 * locale's. ExactFixed is a reference formatter that rounds a value's complete decimal expansion.
 * A randomized test uses it to check FloatToStr on doubles built to sit right at rounding edges.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "platform/Format.h"

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// One table row: the double to format and the exact Latin-1 text expected. The expected text also
// serves as the SCOPED_TRACE label.
struct TextCase {
    double value;
    const char* expected;
};

TEST(FloatToStr, WritesTheShortestFormUpToFifteenDigits) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-1.0, "-1"},
        {400.0, "400"},
        {7500.0, "7500"},
        {656.28, "656.28"},
        {0.5, "0.5"},
        {0.505, "0.505"},
        {0.51, "0.51"},
        {400.5, "400.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},                      // 0.30000000000000004 has 17 digits
        {1.0 / 3.0, "0.333333333333333"},        // 15 significant digits
        {2.0 / 3.0, "0.666666666666667"},        // rounded, not cut
        {123456789012345.0, "123456789012345"},  // 15 digits before the point: still fixed
        {999999999999999.0, "999999999999999"},
        {0.00001, "0.00001"},  // exponent -5: still fixed
        {0.000123, "0.000123"},
        {-6562.79, "-6562.79"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The separator "." is passed explicitly, so the expected texts hold on a machine with any
        // locale.
        EXPECT_EQ(platform::FloatToStr(c.value, QStringLiteral(".")),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FloatToStr, SwitchesToScientificFormOutsideTheFixedRange) {
    // The fixed range ends between the cases: 0.00001 (exponent -5) stays fixed in the first test,
    // while 0.000001 here turns scientific. 999999999999999 stays fixed, while 1e15, with 16
    // digits before the point, does not. 9999999999999999 rounds at 15 digits to
    // 1.00000000000000E16, and its trailing zeros are dropped, giving "1E16". 5e-324 is the
    // smallest subnormal, shown with 15 digits of its exact value.
    const TextCase cases[] = {
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {9999999999999999.0, "1E16"},
        {1.5e20, "1.5E20"},
        {-2.5e300, "-2.5E300"},
        {0.000001, "1E-6"},
        {0.0000099, "9.9E-6"},
        {-1.25e-10, "-1.25E-10"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(platform::FloatToStr(c.value, QStringLiteral(".")),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FloatToStr, RoundsTheExactValueHalfAwayFromZero) {
    // 2^-22 = 2.384185791015625E-7 exactly: the 16th digit is a 5 with nothing after it.
    EXPECT_EQ(platform::FloatToStr(2.384185791015625e-7, QStringLiteral(".")),
              QStringLiteral("2.38418579101563E-7"));
    // 999999999999999.5 rounds up into the next decade and so into the scientific form.
    EXPECT_EQ(platform::FloatToStr(999999999999999.5, QStringLiteral(".")), QStringLiteral("1E15"));
}

TEST(FloatToStr, WritesSpecialValuesAsWords) {
    // No separator is passed for the special values; their words contain no decimal point anyway.
    EXPECT_EQ(platform::FloatToStr(std::numeric_limits<double>::quiet_NaN()),
              QStringLiteral("NAN"));
    EXPECT_EQ(platform::FloatToStr(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
    EXPECT_EQ(platform::FloatToStr(-std::numeric_limits<double>::infinity()),
              QStringLiteral("-INF"));
}

TEST(FloatToStr, UsesTheGivenOrTheSystemSeparator) {
    // The given separator replaces the point in both the fixed and the scientific form. 400 has no
    // fraction, so no separator appears.
    EXPECT_EQ(platform::FloatToStr(0.505, QStringLiteral(",")), QStringLiteral("0,505"));
    EXPECT_EQ(platform::FloatToStr(1.5e20, QStringLiteral(",")), QStringLiteral("1,5E20"));
    EXPECT_EQ(platform::FloatToStr(400.0, QStringLiteral(",")), QStringLiteral("400"));

    // Without a separator the system's own is used, whatever the test machine's locale is.
    const QString system = QLocale::system().decimalPoint();
    // The expected text is built from QLocale::system().decimalPoint(), so the check holds under
    // whatever locale the test machine has.
    EXPECT_EQ(platform::FloatToStr(656.28), QStringLiteral("656") + system + QStringLiteral("28"));
    EXPECT_EQ(platform::FloatToStrF(580.0, 7, 3),
              QStringLiteral("580") + system + QStringLiteral("000"));
}

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// All cases pass 7 as the second argument. Worked example: 12345.6789 keeps 7 significant digits,
// 12345.68, and is then shown with 3 decimals as 12345.680. Likewise 380 + 400/632 = 380.63291…
// becomes 380.6329 and then 380.633, and 0.9996 carries to 1.000.
TEST(FloatToStrF, RoundsToSevenDigitsThenShowsTheDecimals) {
    const FixedCase cases[] = {
        {580.0, 3, "580.000"},
        {380.0 + 400.0 / 632.0, 3, "380.633"},
        {656.2795, 3, "656.279"},  // held a little below 656.2795
        {1.0625, 3, "1.063"},      // an exact half rounds away from zero
        {-1.0625, 3, "-1.063"},
        {654.9504, 3, "654.950"},
        {5800.0, 3, "5800.000"},
        {12345.6789, 3, "12345.680"},  // only 7 significant digits survive
        {1234567.4, 3, "1234567.000"},
        {9999999.4, 3, "9999999.000"},
        {0.0, 3, "0.000"},
        {0.0004, 3, "0.000"},
        {-0.0004, 3, "0.000"},  // rounds to zero: no sign
        {0.0006, 3, "0.001"},
        {-1.5, 3, "-1.500"},
        {2.5, 0, "3"},  // half away from zero
        {-2.5, 0, "-3"},
        {0.9996, 3, "1.000"},
        {1.23456789, 5, "1.23457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(platform::FloatToStrF(c.value, 7, c.decimals, QStringLiteral(".")),
                  QString::fromLatin1(c.expected));
    }
}

// Past 7 digits before the point, the scientific form is used with the 7 kept digits. 12345678
// becomes 1.234568E7, and 99999999 rounds to 1.000000E8, whose trailing zeros are dropped, giving
// "1E8".
TEST(FloatToStrF, WritesMoreThanSevenDigitsBeforeThePointInScientificForm) {
    const FixedCase cases[] = {
        {12345678.0, 3, "1.234568E7"},
        {99999999.0, 3, "1E8"},
        {9999999.6, 3, "1E7"},  // rounding to 7 digits adds the eighth
        {-123456789.0, 3, "-1.234568E8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(platform::FloatToStrF(c.value, 7, c.decimals, QStringLiteral(".")),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FloatToStrF, UsesTheGivenSeparator) {
    EXPECT_EQ(platform::FloatToStrF(580.0, 7, 3, QStringLiteral(",")), QStringLiteral("580,000"));
    // A NaN gives "NAN" whatever the digits and decimals arguments are.
    EXPECT_EQ(platform::FloatToStrF(std::numeric_limits<double>::quiet_NaN(), 7, 3),
              QStringLiteral("NAN"));
}

// The fixed form of `value` (0.001 <= |value| < 1e14) rounded half away from zero to `digits`
// significant digits, worked out on the value's whole exact decimal expansion.
std::string ExactFixed(double value, int digits) {
    char text[800];
    // 780 digits after the point exceed the length of any double's exact decimal expansion, so the
    // printed text is the value itself, unrounded. fabs leaves the sign to be added at the end.
    std::snprintf(text, sizeof text, "%.780e", std::fabs(value));
    const char* e = std::strchr(text, 'e');
    // Joins the leading digit to the digits after the point, skipping the "d." pair, so all holds
    // the significant digits with no point.
    std::string all =
        std::string(1, text[0]) + std::string(text + 2, static_cast<std::size_t>(e - text - 2));
    // Example: 656.28 prints as 6.5628…e+02, atoi gives 2, and exponent becomes 3, that is
    // 0.65628… × 10^3.
    int exponent = std::atoi(e + 1) + 1;  // value = 0.d1d2... × 10^exponent
    // Only the first dropped digit decides. The expansion is exact, so a 5 followed by anything,
    // including nothing but zeros, rounds the magnitude up, which is half away from zero.
    const bool up = all[static_cast<std::size_t>(digits)] >= '5';
    all.resize(static_cast<std::size_t>(digits));
    if (up) {
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') all[--i] = '0';
        // Every kept digit was 9, for example 15 nines. The result is 1 followed by zeros, one
        // digit longer, so the last zero is dropped to keep the length and the decimal exponent
        // grows by one.
        if (i == 0) {
            all.insert(all.begin(), '1');
            all.pop_back();
            ++exponent;
        } else {
            ++all[i - 1];
        }
    }
    // Trailing zeros are stripped only from the fraction; digits still within the integer part
    // (position < exponent) are kept.
    while (!all.empty() && all.back() == '0' && static_cast<int>(all.size()) > exponent)
        all.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exponent <= 0) {
        // A value below 1 gets leading zeros. For example, 0.000123 is 0.123 × 10^-3, giving "0."
        // + "000" + "123".
        out += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + all;
    } else {
        if (static_cast<int>(all.size()) < exponent)
            all += std::string(static_cast<std::size_t>(exponent) - all.size(), '0');
        out += all.substr(0, static_cast<std::size_t>(exponent));
        if (static_cast<int>(all.size()) > exponent) out += "." + all.substr(exponent);
    }
    return out;
}

TEST(FloatToStr, RoundsLikeTheWholeExpansionNearTiesAndLongRunsOfNines) {
    // Decimal texts of 16 to 40 digits whose 16th digit is 5, or which carry long runs of 9s or
    // 0s after the 15th: the doubles nearest to them sit right at the rounding edge.
    std::mt19937_64 random(7);
    const char* tails[] = {"5",
                           "50000000000000000000000001",
                           "4999999999999999999999999999",
                           "5000000000000000000000000000",
                           "49",
                           "51",
                           "9999999999999999999999999",
                           "0000000000000000000000001"};
    for (int n = 0; n < 20000; ++n) {
        // The first digit is never 0, so 15 significant digits come before the tail, and the tail
        // starts at the 16th digit.
        std::string text = std::to_string(1 + random() % 9);
        for (int i = 1; i < 15; ++i) text += static_cast<char>('0' + random() % 10);
        text += tails[random() % std::size(tails)];
        // The point falls after 1 to 12 digits. Values therefore run from about 1 to just under
        // 1e12, inside both ExactFixed's range and FloatToStr's fixed range.
        const int point = 1 + static_cast<int>(random() % 12);
        text.insert(static_cast<std::size_t>(point), ".");
        // strtod gives the nearest double to the text. Each case gets a random sign so that
        // negative rounding is tested too.
        const double value = std::strtod(text.c_str(), nullptr) * ((random() & 1) ? -1 : 1);
        SCOPED_TRACE(text);
        // Compared as std::string so a mismatch prints both texts directly.
        EXPECT_EQ(platform::FloatToStr(value, QStringLiteral(".")).toStdString(),
                  ExactFixed(value, 15));
    }
}

}  // namespace
