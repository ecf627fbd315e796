#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "catalog/Number.h"
#include "state/Numbers.h"

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

TEST(ParseDecimal, ReadsTheNumberAtTheStartOfTheField) {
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
        EXPECT_DOUBLE_EQ(catalog::ParseDecimal(c.text, std::strlen(c.text)), c.expected);
    }
}

TEST(ParseDecimal, NeverLooksPastTheField) {
    // The digits right after the field must not join the number.
    const char bytes[] = "  12345678";
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(bytes, 4), 12.0);
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(bytes, 2), 0.0);
    const char exponent[] = "15e3";
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(exponent, 3), 15.0);

    // A field full of digits ends at its last byte; the buffer has no terminator to stop at.
    char field[6];
    std::memcpy(field, "123456", 6);
    EXPECT_DOUBLE_EQ(catalog::ParseDecimal(field, sizeof field), 123456.0);
}

TEST(ParseDecimal, OutOfRangeExponentsGiveInfinityOrZero) {
    EXPECT_TRUE(std::isinf(catalog::ParseDecimal("1e999")));
    EXPECT_GT(catalog::ParseDecimal("1e999"), 0.0);
    EXPECT_TRUE(std::isinf(catalog::ParseDecimal("-1e999")));
    EXPECT_EQ(catalog::ParseDecimal("1e-999"), 0.0);
}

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
    }
}

TEST(SaturatingAdd, StopsAtTheEndsOfTheRange) {
    EXPECT_EQ(state::SaturatingAdd(2, 3), 5);
    EXPECT_EQ(state::SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(state::SaturatingAdd(INT32_MIN, -1), INT32_MIN);
}

}  // namespace
