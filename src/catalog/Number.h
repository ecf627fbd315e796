#pragma once

#include <cstddef>
#include <string_view>

namespace catalog {

// Plain decimal conversion of a text field, independent of the system's number settings: leading
// white space, an optional sign, digits with an optional '.', an optional exponent; it stops at
// the first character that cannot continue the number and gives 0 when there is none. Only the
// `size` bytes at `text` are looked at. Text such as "1e999" gives an infinity, which the
// truncation to whole numbers (state::TruncToInt32) handles.
double ParseDecimal(const char* text, std::size_t size);

inline double ParseDecimal(std::string_view text) { return ParseDecimal(text.data(), text.size()); }

}  // namespace catalog
