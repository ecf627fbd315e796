// The number conversion of catalogue fields against the C library's own conversion.
//
// The field's grammar is read here independently: blanks, a sign, digits with one '.', and an
// exponent that counts only with a digit after its sign. The C library (strtod in the "C" locale)
// then converts exactly that text, and must take all of it. The program's conversion must give
// the same double, bit for bit (the sign of zero included), and must not look past the field:
// every field here is a heap block of exactly its size, so a read beyond it is an
// AddressSanitizer error.
#include <locale.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "catalog/Number.h"
#include "state/Numbers.h"

namespace {

using fuzz_support::Check;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

locale_t CLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

std::string Shown(const char* text, std::size_t size) {
    std::string shown;
    for (std::size_t i = 0; i < size && i < 80; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        char hex[8];
        std::snprintf(hex, sizeof hex, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
        shown += hex;
    }
    return '"' + shown + '"' + (size > 80 ? "..." : "");
}

double Expected(const char* text, std::size_t size) {
    std::size_t i = 0;
    while (i < size && IsBlank(text[i])) ++i;
    const std::size_t start = i;
    if (i < size && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    for (; i < size && IsDigit(text[i]); ++i) digits = true;
    if (i < size && text[i] == '.') {
        for (++i; i < size && IsDigit(text[i]); ++i) digits = true;
    }
    if (!digits) return 0.0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < size && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < size && IsDigit(text[j])) {
            while (j < size && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    const std::string number(text + start, i - start);
    char* end = nullptr;
    const double value = ::strtod_l(number.c_str(), &end, CLocale());
    if (!(end == number.c_str() + number.size()))
        fuzz_support::Fail("the C library does not take all of " +
                           Shown(number.data(), number.size()));
    return value;
}

void CheckField(const std::uint8_t* data, std::size_t size) {
    // A block of exactly the field's size, so that nothing beyond it can be read unnoticed.
    const std::unique_ptr<char[]> field(new char[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(field.get(), data, size);
    const double value = catalog::ParseDecimal(field.get(), size);
    const double expected = Expected(field.get(), size);
    std::uint64_t got = 0, want = 0;
    std::memcpy(&got, &value, sizeof got);
    std::memcpy(&want, &expected, sizeof want);
    if (got != want) {
        char numbers[128];
        std::snprintf(numbers, sizeof numbers, "%a, the C library %a", value, expected);
        fuzz_support::Fail("ParseDecimal(" + Shown(field.get(), size) + ") gives " + numbers);
    }
    // Every real becomes a whole number without undefined behaviour (UBSan watches the casts).
    (void)state::TruncToInt32(value);
    (void)state::TruncToInt32(value * 0.1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckField(data, size);
    // The two numeric fields of a record are 6 and 10 bytes wide.
    if (size > 6) CheckField(data, 6);
    if (size > 10) CheckField(data, 10);
    return 0;
}
