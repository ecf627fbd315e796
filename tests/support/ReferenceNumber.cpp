/*
 * A reference decimal conversion for tests. It scans a fixed-size field for leading blanks, a
 * sign, digits with an optional point and an optional exponent. It then converts only that span,
 * with strtod in the C locale.
 */
#include "support/ReferenceNumber.h"

#include <locale.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace testing_support {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

locale_t CLocale() {
    // Made once and kept for the whole process; when newlocale fails, the caller falls back to
    // plain strtod in the current locale.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

double ParseDecimalWithStrtod(const char* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;

    std::size_t digits = 0;
    while (i < size && IsDigit(text[i])) ++i, ++digits;
    if (i < size && text[i] == '.') {
        ++i;
        while (i < size && IsDigit(text[i])) ++i, ++digits;
    }
    // A field with no digits, such as all blanks, a lone sign or a lone point, gives 0.
    if (digits == 0) return 0.0;

    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-')) ++j;
        // An exponent mark without digits after it stays out of the span, so "12e" converts as 12.
        if (j < size && IsDigit(text[j])) {
            while (j < size && IsDigit(text[j])) ++j;
            i = j;
        }
    }

    const std::string number(text + start, i - start);
    if (const locale_t c = CLocale()) return ::strtod_l(number.c_str(), nullptr, c);
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace testing_support
