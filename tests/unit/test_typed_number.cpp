/*
 * Checks how typed wavelengths are read. The general reader splits a number from an optional
 * nanometre, ångström or micrometre suffix. A second step converts that reading into the window's
 * unit. The field reader also rejects negative values and, where asked, zero. The reader table
 * runs under four default locales, and values are compared with exact equality, so each reading
 * and conversion must land on the same double as the literal written in the table.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <cmath>
#include <ostream>
#include <string>

#include "view/LineSearch.h"
#include "view/TypedNumber.h"

namespace {

using view::TTypedProblem;
using view::TTypedUnit;

// One expected reading. Failure rows expect value 0 and no unit alongside their problem.
struct TypedCase {
    const char* text;
    TTypedProblem problem;
    double value;
    TTypedUnit unit;
};

// A case is shown by the text typed.
void PrintTo(const TypedCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TypedNumber : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, ReadsTheValueAndTheUnit) {
    const TypedCase& c = GetParam();
    // Whatever the locale: the reading never asks it.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Polish), QLocale(QLocale::German),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // The default locale is process-wide. Each case is read once under each of the four
        // locales and must give the same result every time.
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        const view::TTypedNumber number = view::ReadTypedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(number.Problem, c.problem);
        EXPECT_EQ(number.Value, c.value);
        EXPECT_EQ(number.Unit, c.unit);
    }
    // EXPECT checks never leave the loop early, so this restore always runs and later tests do not
    // inherit the last locale set.
    QLocale::setDefault(QLocale::c());
}

constexpr auto kNo = TTypedUnit::None;
constexpr auto kNm = TTypedUnit::Nanometres;
constexpr auto kA = TTypedUnit::Angstroms;
constexpr auto kUm = TTypedUnit::Micrometres;
constexpr auto kOk = TTypedProblem::None;
constexpr auto kBad = TTypedProblem::NotANumber;

// Rejected inputs include digit grouping with a blank or a no-break space, both separators in one
// number, a doubled sign or separator, an exponent without digits, infinity, NaN, hexadecimal,
// exponents beyond the double range, and a unit split by a blank.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedNumber,
    testing::Values(
        // Both separators, always.
        TypedCase{"587.56", kOk, 587.56, kNo}, TypedCase{"587,56", kOk, 587.56, kNo},
        TypedCase{"  587,56\t", kOk, 587.56, kNo}, TypedCase{"+5", kOk, 5.0, kNo},
        TypedCase{"-0,5", kOk, -0.5, kNo}, TypedCase{".5", kOk, 0.5, kNo},
        TypedCase{",5", kOk, 0.5, kNo}, TypedCase{"5.", kOk, 5.0, kNo},
        TypedCase{"5,", kOk, 5.0, kNo}, TypedCase{"5.8756e2", kOk, 587.56, kNo},
        TypedCase{"5,8756E+2", kOk, 587.56, kNo}, TypedCase{"58756e-2", kOk, 587.56, kNo},
        TypedCase{"0", kOk, 0.0, kNo},
        // Units, with or without a blank, in either case.
        TypedCase{"587.56 nm", kOk, 587.56, kNm}, TypedCase{"587,56nm", kOk, 587.56, kNm},
        TypedCase{"587.56 NM", kOk, 587.56, kNm}, TypedCase{"5875.6 Å", kOk, 5875.6, kA},
        TypedCase{"5875,6 \u212B", kOk, 5875.6, kA}, TypedCase{"5875.6 A", kOk, 5875.6, kA},
        TypedCase{"5875.6a", kOk, 5875.6, kA}, TypedCase{"5875.6 Angstrom", kOk, 5875.6, kA},
        TypedCase{"5875.6 ångström", kOk, 5875.6, kA},
        TypedCase{"5875.6 angstrem", kOk, 5875.6, kA}, TypedCase{"0.58756 µm", kOk, 0.58756, kUm},
        TypedCase{"0,58756 \u03BCm", kOk, 0.58756, kUm}, TypedCase{"0.58756 um", kOk, 0.58756, kUm},
        TypedCase{"5.8756e2 nm", kOk, 587.56, kNm},
        // Nothing else.
        TypedCase{"", TTypedProblem::Empty, 0.0, kNo},
        TypedCase{"  ", TTypedProblem::Empty, 0.0, kNo}, TypedCase{"abc", kBad, 0.0, kNo},
        TypedCase{"587x", kBad, 0.0, kNo}, TypedCase{"587 km", kBad, 0.0, kNo},
        TypedCase{"587 nm nm", kBad, 0.0, kNo}, TypedCase{"nm", kBad, 0.0, kNo},
        TypedCase{"1 000", kBad, 0.0, kNo}, TypedCase{"1\u00A0000", kBad, 0.0, kNo},
        TypedCase{"1,000.5", kBad, 0.0, kNo}, TypedCase{"1.000,5", kBad, 0.0, kNo},
        TypedCase{"5..6", kBad, 0.0, kNo}, TypedCase{"-", kBad, 0.0, kNo},
        TypedCase{".", kBad, 0.0, kNo}, TypedCase{",", kBad, 0.0, kNo},
        TypedCase{"5e", kBad, 0.0, kNo}, TypedCase{"5e+", kBad, 0.0, kNo},
        TypedCase{"e5", kBad, 0.0, kNo}, TypedCase{"--5", kBad, 0.0, kNo},
        TypedCase{"inf", kBad, 0.0, kNo}, TypedCase{"nan", kBad, 0.0, kNo},
        TypedCase{"1e999", kBad, 0.0, kNo}, TypedCase{"1e99999999999999", kBad, 0.0, kNo},
        TypedCase{"0x10", kBad, 0.0, kNo}, TypedCase{"587.56 n m", kBad, 0.0, kNo}));

TEST(TypedNumber, ConvertsATypedUnitExactlyIntoTheWindowsUnit) {
    struct Case {
        const char* text;
        bool angstroms;
        double value;
    };
    // An unsuffixed number is taken to be in the window's unit already, while a suffix is scaled.
    // For example, 0.58756 µm becomes 587.56 in nanometres and 5875.6 in ångströms, and 1 A
    // becomes 0.1 nm.
    const Case cases[] = {
        {"587.56", false, 587.56},       {"587.56", true, 587.56},  // no unit: the window's
        {"587.56 nm", false, 587.56},    {"587.56 nm", true, 5875.6},
        {"5875.6 Å", false, 587.56},     {"5875.6 Å", true, 5875.6},
        {"0.58756 µm", false, 587.56},   {"0.58756 µm", true, 5875.6},
        {"5.8756e-1 um", false, 587.56}, {"-3 nm", true, -30.0},
        {"0,1 nm", true, 1.0},           {"1 A", false, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.angstroms ? " in Å" : " in nm"));
        // Exact equality means the scaling must produce the very double of the expected literal,
        // not merely a close one.
        EXPECT_EQ(view::TypedValueIn(view::ReadTypedNumber(QString::fromUtf8(c.text)), c.angstroms),
                  c.value);
    }
    // An input that is not a number converts to NaN rather than zero. In the next check, 1e308 µm
    // would be 1e312 Å, beyond the largest double of about 1.8e308.
    EXPECT_TRUE(std::isnan(view::TypedValueIn(view::ReadTypedNumber(QStringLiteral("x")), false)));
    // A unit's power of ten that leaves the doubles' range gives no value.
    EXPECT_TRUE(
        std::isnan(view::TypedValueIn(view::ReadTypedNumber(QStringLiteral("1e308 um")), true)));
}

TEST(TypedNumber, TheFindersFieldsReadItInTheirUnit) {
    using view::TFieldProblem;
    struct Case {
        const char* text;
        bool zeroAllowed, angstroms;
        TFieldProblem problem;
        double value;
    };
    // The angstroms flag makes ångströms the field's unit, so 587.56 nm reads as 5875.6 and -0,5
    // nm as -5.0. A negative input is reported with its converted value kept. A zero is a problem
    // only where zeroAllowed is false.
    const Case cases[] = {
        {"587,56", true, false, TFieldProblem::None, 587.56},
        {"587.56", true, false, TFieldProblem::None, 587.56},
        {"587.56 nm", true, true, TFieldProblem::None, 5875.6},
        {"5875.6 Å", true, false, TFieldProblem::None, 587.56},
        {"0,5", false, false, TFieldProblem::None, 0.5},
        {"", true, false, TFieldProblem::Empty, 0.0},
        {"zolta", true, false, TFieldProblem::NotANumber, 0.0},
        {"587 km", true, false, TFieldProblem::NotANumber, 0.0},
        {"1e308 µm", true, true, TFieldProblem::NotANumber, 0.0},
        {"-587", true, false, TFieldProblem::Negative, -587.0},
        {"-0,5 nm", false, true, TFieldProblem::Negative, -5.0},
        {"0", true, false, TFieldProblem::None, 0.0},
        {"0", false, false, TFieldProblem::Zero, 0.0},
        {"-0", false, false, TFieldProblem::Zero, 0.0},
        {"0,000 nm", false, true, TFieldProblem::Zero, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const view::TFieldNumber number =
            view::ReadFieldNumber(QString::fromUtf8(c.text), c.zeroAllowed, c.angstroms);
        EXPECT_EQ(number.Problem, c.problem);
        EXPECT_EQ(number.Value, c.value);
        // A zero result, including one typed as -0, must come back as positive zero. Since -0.0
        // compares equal to 0.0, only signbit tells them apart.
        EXPECT_FALSE(std::signbit(number.Value) && number.Value == 0.0);
    }
}

}  // namespace
