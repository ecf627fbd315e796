#include "catalog/Number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

namespace catalog {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Digits a double holds exactly: the digits of a mantissa up to 2^53.
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;

}  // namespace

double ParseDecimal(const char* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;  // the digits, without the sign

    // Where the first significant digit stands relative to the decimal point, in powers of ten;
    // it tells an overflow from an underflow should the number be out of range.
    long long magnitude = 0;
    bool significant = false;
    std::size_t digits = 0;
    // The digits as a whole number while it stays below 2^53, and how many follow the point.
    std::uint64_t mantissa = 0;
    bool exact = true;
    std::size_t fraction = 0;
    const auto take = [&](char digit) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
        if (mantissa >= kExactMantissa) exact = false;
    };
    while (i < size && IsDigit(text[i])) {
        if (text[i] != '0') significant = true;
        if (significant) ++magnitude;
        if (exact) take(text[i]);
        ++i, ++digits;
    }
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && IsDigit(text[i])) {
            if (!significant) {
                if (text[i] != '0') {
                    significant = true;
                } else {
                    --magnitude;
                }
            }
            if (exact) take(text[i]);
            ++i, ++digits, ++fraction;
        }
    }
    if (digits == 0) return 0.0;

    // An exponent counts only when at least one digit follows the 'e' and its sign.
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < size && (text[j] == '+' || text[j] == '-')) negativeExponent = text[j++] == '-';
        if (j < size && IsDigit(text[j])) {
            long long exponent = 0;
            for (; j < size && IsDigit(text[j]); ++j) {
                // Far beyond any double's range; held there so that it cannot overflow.
                if (exponent < 1000000000LL) exponent = exponent * 10 + (text[j] - '0');
            }
            magnitude += negativeExponent ? -exponent : exponent;
            i = j;
            exact = false;
        }
    }

    // The fields of the catalogue: a whole number below 2^53 divided by an exact power of ten. Both
    // are exact doubles and the division rounds correctly, so this is the correctly rounded value
    // that from_chars gives too, without its general machinery.
    if (exact && fraction < std::size(kExactPowersOfTen)) {
        const double value = static_cast<double>(mantissa) / kExactPowersOfTen[fraction];
        return negative ? -value : value;
    }

    // Digits, an optional '.' and an optional exponent: exactly what from_chars reads in its
    // general format. It rounds correctly, as strtod does, and needs neither a copy of the text
    // nor a locale.
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text + start, text + i, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero, as strtod gives them.
        value = significant && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

}  // namespace catalog
