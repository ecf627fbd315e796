#pragma once

#include <cstddef>

namespace testing_support {

// The catalogue's number conversion as the program first did it, kept to check the program's
// own against: the field's number is copied into a string and converted by strtod in the "C"
// locale. Same rules as catalog::ParseDecimal.
double ParseDecimalWithStrtod(const char* text, std::size_t size);

}  // namespace testing_support
