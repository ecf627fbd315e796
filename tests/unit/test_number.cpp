/*
 * Checks the numeric helpers. catalog::ParseDecimal reads the number at the start of a field of a
 * given width. state::TruncToInt32 and TruncToInt32Fast cut a long double toward zero into the
 * int32 range, and state::SaturatingAdd clamps sums. ParseDecimal is first held to fixed
 * expectations, then compared bit for bit with testing_support::ParseDecimalWithStrtod on
 * hand-picked hard fields and on 200000 random ones. TruncToInt32Fast must give TruncToInt32's
 * answer on every value the tests build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "catalog/Number.h"
#include "state/Numbers.h"
#include "support/ReferenceNumber.h"

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

TEST(ParseDecimal, ReadsTheNumberAtTheStartOfTheField) {
    // The table fixes the reading rules. Leading blanks and tabs are skipped, and a field with no
    // digits gives 0. A sign must be followed at once by a digit or a point, so "- 5" gives 0.
    // Reading stops at the first byte that cannot continue the number, so "3.4.5" gives 3.4. An
    // exponent without digits is dropped, so "2e+" gives 2.
    const NumberCase cases[] = {
        {"", 0.0},
        {"      ", 0.0},
        {"abc", 0.0},
        {"  6562.8", 6562.8},
        {"+12", 12.0},
        {"-0.5", -0.5},
        {"   -", 0.0},
        {"- 5", 0.0},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"1.5e8", 1.5e8},
        {"1.23E7", 1.23e7},
        {"2e-3", 0.002},
        {"2e", 2.0},
        {"2e+", 2.0},
        {"2ex", 2.0},
        {"12ab34", 12.0},
        {"7x", 7.0},
        {"3.4.5", 3.4},
        {"1 2", 1.0},
        {"\t42", 42.0},
        {"9999999999", 9999999999.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // The length comes from strlen here, but ParseDecimal takes it as the field width and
        // needs no terminator.
        EXPECT_DOUBLE_EQ(catalog::ParseDecimal(c.text, std::strlen(c.text)), c.expected);
    }
}

TEST(ParseDecimal, NeverLooksPastTheField) {
    // The digits right after the field must not join the number.
    const char bytes[] = "  12345678";
    // Length 4 sees "  12"; length 2 sees only blanks and gives 0.
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(bytes, 4), 12.0);
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(bytes, 2), 0.0);
    const char exponent[] = "15e3";
    // Cut at 3 the field is "15e": the exponent has no digits, so it is dropped and 15 remains.
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(exponent, 3), 15.0);

    // A field full of digits ends at its last byte; the buffer has no terminator to stop at.
    char field[6];
    std::memcpy(field, "123456", 6);
    // sizeof field is 6, the whole array, so the last digit is the last byte read.
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(field, sizeof field), 123456.0);
}

TEST(ParseDecimal, OutOfRangeExponentsGiveInfinityOrZero) {
    // The one-argument form. An exponent past the double range gives infinity with the number's
    // sign, and one far below it gives 0.
    EXPECT_TRUE(std::isinf(catalog::ParseDecimal("1e999")));
    EXPECT_GT(catalog::ParseDecimal("1e999"), 0.0);
    EXPECT_TRUE(std::isinf(catalog::ParseDecimal("-1e999")));
    EXPECT_EQ(catalog::ParseDecimal("1e-999"), 0.0);
}

// The same double, bit for bit: -0 is not 0.
std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    // Copying the bytes into an integer of the same size is the defined way in C++ to read a
    // double's representation.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void ExpectSameAsStrtod(const std::string& field) {
    // The trace gives the byte count because fields may hold NUL and other unprintable bytes that
    // the printed text hides.
    SCOPED_TRACE("field \"" + field + "\" of " + std::to_string(field.size()) + " bytes");
    const double ours = catalog::ParseDecimal(field.data(), field.size());
    const double reference = testing_support::ParseDecimalWithStrtod(field.data(), field.size());
    EXPECT_EQ(Bits(ours), Bits(reference)) << ours << " against " << reference;
}

TEST(ParseDecimal, GivesStrtodsDoublesOnHardCases) {
    using namespace std::string_literals;
    // Fields with a NUL are std::string literals with the s suffix, so the NUL and the bytes after
    // it stay in the field; a plain char pointer would end the string there. Splitting such a
    // literal right after \0 keeps the next digits out of the octal escape. "1\0" "23"s is the
    // four bytes 1, NUL, 2, 3, while "1\023" would be two bytes.
    const std::string cases[] = {
        // 17 significant digits and more, and the neighbours of powers of two.
        "9007199254740993",
        "9007199254740992.5",
        "18014398509481985",
        "0.30000000000000004",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "123456789012345678901234567890",
        "0.000000000000000000000000000001",
        // Halfway between two doubles: ties go to the even mantissa.
        "9007199254740995",
        "9007199254740997",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000033306690738754696212708950042724609375",
        "5e-324",
        "7e-324",
        // What the catalogue's fields hold.
        "6562.79",
        "  6562.79 ",
        "0.0000",
        "99999.9999",
        "1213.6694",
        "  1e5",
        "000001",
        "9999999999",
        "0000000000",
        "1.000000001",
        "12345.6789",
        // Exponents, in and out of range.
        "1e999",
        "-1e999",
        "1e-999",
        "-1e-999",
        "1e308",
        "1e309",
        "1e-320",
        "1e-400",
        "1E+22",
        "1e23",
        "8.5e-5",
        "1e0000000000000000001",
        "0e99999",
        "1e-",
        "1e+",
        "1ex",
        "1.e5",
        ".e5",
        "e5",
        "0.1e-0",
        // Blanks, signs and stray bytes.
        "",
        " ",
        "\t\n\v\f\r 7",
        "+",
        "-",
        "+-1",
        "--1",
        "+.5",
        "-.5",
        "-0",
        "+0",
        "- 1",
        "-0.0e-5",
        "12 34",
        "1\x80",
        "\xC3\x85",
        "1,5",
        "0x1p3",
        "inf",
        "nan",
        "infinity",
        "1\0"
        "23"s,
        "\0"
        "12"s,
        "  \0"s,
        "12\0"
        "e5"s,
        "1e\0"
        "5"s,
        "1.5\0"s,
    };
    for (const std::string& field : cases) ExpectSameAsStrtod(field);
}

TEST(ParseDecimal, GivesStrtodsDoublesOnMadeUpFields) {
    // Fields of every width the catalogue has and more, made of the characters that matter.
    const char alphabet[] = "0123456789012345678901234567890123456789.. +-eE\t\0x";
    // A fixed seed, so a failing field turns up again on the next run.
    std::mt19937 random(20240611);
    for (int n = 0; n < 200000; ++n) {
        // Widths 0 to 23, filled with blanks and then overwritten byte by byte.
        std::string field(random() % 24, ' ');
        // The digits appear four times, so they are drawn most often. sizeof alphabet - 1 leaves
        // out only the terminator, so the NUL written inside the string, just before x, can be
        // drawn.
        for (char& c : field) c = alphabet[random() % (sizeof alphabet - 1)];
        ExpectSameAsStrtod(field);
    }
}

// Truncation is toward zero. Anything beyond the int32 range, infinities included, saturates at
// INT32_MAX or INT32_MIN, and NaN gives 0.
TEST(TruncToInt32, CutsTowardZeroAndNeverOverflows) {
    const struct {
        long double value;
        std::int32_t expected;
    } cases[] = {
        {0.0L, 0},
        {99.8L, 99},
        {-99.8L, -99},
        {2147483646.9L, 2147483646},
        {2147483647.0L, INT32_MAX},
        {1e300L, INT32_MAX},
        {-1e300L, INT32_MIN},
        {HUGE_VALL, INT32_MAX},
        {-HUGE_VALL, INT32_MIN},
        {std::nanl(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(state::TruncToInt32(c.value), c.expected);
        // The fast form must meet the same table.
        EXPECT_EQ(state::TruncToInt32Fast(c.value), c.expected);
    }
}

TEST(TruncToInt32Fast, GivesTruncToInt32sAnswerForEveryValue) {
    // Whole numbers and their nearest neighbours, halves (where rounding to nearest goes either
    // way), both signs, the ends of the range, and values spread over every magnitude.
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       0.5L,
                                       -0.5L,
                                       1.5L,
                                       -1.5L,
                                       2.5L,
                                       -2.5L,
                                       0.49999999999999999999L,
                                       -0.49999999999999999999L,
                                       2147483646.5L,
                                       2147483647.5L,
                                       -2147483647.5L,
                                       -2147483648.5L,
                                       -2147483648.0L,
                                       -2147483647.0L,
                                       1e-4950L,
                                       -1e-4950L,
                                       4e18L,
                                       -4e18L,
                                       1e30L,
                                       -1e30L};
    // Steps of 7654321 from -2.2e9 to 2.2e9 cross both ends of the int32 range. Each point also
    // brings its two nearest long double neighbours and the points half a unit either side, where
    // truncation and rounding part.
    for (long double n = -2200000000.0L; n <= 2200000000.0L; n += 7654321.0L) {
        for (long double value :
             {n, std::nextafter(n, HUGE_VALL), std::nextafter(n, -HUGE_VALL), n + 0.5L, n - 0.5L}) {
            values.push_back(value);
        }
    }
    std::mt19937_64 random(20240612);
    for (int i = 0; i < 200000; ++i) {
        // A power of two from 2^-40 to 2^39, so the magnitudes spread over many decades.
        const long double scale = std::ldexp(1.0L, static_cast<int>(random() % 80) - 40);
        // Dividing the 64-bit draw by 2^64 gives a value in [0, 1); subtracting 0.5 centres it on
        // 0 so both signs occur.
        values.push_back((static_cast<long double>(random()) / 18446744073709551616.0L - 0.5L) *
                         scale);
    }
    for (long double value : values) {
        // ASSERT ends the test at the first mismatch rather than reporting each of some 200000
        // values.
        ASSERT_EQ(state::TruncToInt32Fast(value), state::TruncToInt32(value))
            << static_cast<double>(value);
    }
}

// Sums in range come out as usual; past either end they stay at that end instead of wrapping.
TEST(SaturatingAdd, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(state::SaturatingAdd(2, 3), 5);
    EXPECT_EQ(state::SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(state::SaturatingAdd(INT32_MIN, -1), INT32_MIN);
}

}  // namespace
