#pragma once

#include <cstdint>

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

// Adds two 32-bit sums, saturating at the ends of the range.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

}  // namespace state
