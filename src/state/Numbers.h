#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

// The one conversion of a real to a whole number: truncation toward zero. Values the integer
// cannot hold get a defined answer instead of undefined behaviour: NaN gives 0, values at or
// beyond the integer's range give its largest or smallest value.
namespace state {

constexpr std::int32_t TruncToInt32(long double value) {
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483647.0L) return INT32_MAX;
    if (value <= -2147483648.0L) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// TruncToInt32 for the hot loops, the same answer for every value. On x86-64 a truncating
// conversion of a long double switches the x87 rounding mode to and fro around each conversion,
// which stalls the processor; here the value is rounded by the addition of 1.5 · 2^63 (which
// leaves the whole number in the low bits of the 64-bit significand) and then stepped towards
// zero where the rounding went away from it, without touching the rounding mode.
inline std::int32_t TruncToInt32Fast(long double value) {
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
    if (!(value == value)) return 0;  // NaN
    if (value >= 2147483647.0L) return INT32_MAX;
    if (value <= -2147483648.0L) return INT32_MIN;
    const long double shifted = value + 0x1.8p63L;
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    auto whole = static_cast<std::int64_t>(significand - 0xC000000000000000ull);
    if (value >= 0.0L) {
        if (static_cast<long double>(whole) > value) --whole;
    } else if (static_cast<long double>(whole) < value) {
        ++whole;
    }
    return static_cast<std::int32_t>(whole);
#else
    return TruncToInt32(value);
#endif
}

// Adds two 32-bit sums, saturating at the ends of the range.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

}  // namespace state
