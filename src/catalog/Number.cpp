#include "catalog/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace catalog {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    while (i < size && IsDigit(text[i])) {
        if (text[i] != '0') significant = true;
        if (significant) ++magnitude;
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
            ++i, ++digits;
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
        }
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
