#pragma once

#include <array>
#include <cstdint>

// The 99 elements as the two selection lists show them: Polish names and chemical symbols, each
// list in its own fixed order (Polish alphabetical order for the names), with atomic numbers.
namespace state {

constexpr int kElementCount = 99;

struct ElementEntry {
    const char* text;  // UTF-8
    int atomicNumber;
};

using ElementList = std::array<ElementEntry, kElementCount>;
using LookupTable = std::array<std::int32_t, kElementCount>;

extern const ElementList kElementNames;
extern const ElementList kElementSymbols;

// Position in a list -> atomic number - 1.
LookupTable ListToElement(const ElementList& list);
// Atomic number - 1 -> position in a list.
LookupTable ElementToList(const ElementList& list);

}  // namespace state
