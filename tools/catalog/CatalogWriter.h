#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/RecordFormat.h"

namespace catalog_builder {

// What a built catalogue holds.
struct CatalogueSummary {
    std::size_t records = 0;
    std::array<std::size_t, 6> linesPerStage{};  // index 1..5
    std::vector<int> elementsWithoutLines;       // atomic numbers, ascending

    std::size_t Lines() const;
    // One line of text: records, lines per stage, elements without lines.
    std::string Text() const;
};

// Whether elements without lines get a placeholder record. The program's index needs one record
// for every element 1..99, so a catalogue for the program always has them; a test may want a
// file of fewer groups.
enum class Placeholders { Write, Omit };

// The bytes of catalog.dat for checked lines: grouped by element in order of atomic number, the
// lines of an element sorted by wavelength (lines of equal wavelength keep their order), and a
// placeholder record for every element without lines.
std::string BuildCatalogue(std::vector<CatalogLine> lines, CatalogueSummary* summary = nullptr,
                           Placeholders placeholders = Placeholders::Write);

// Writes `bytes` to `path` so that the file is either the complete new content or untouched:
// the bytes go to a new file in the same folder, which is renamed over `path` once it is
// complete and removed if anything fails. Returns an empty string on success, otherwise what
// went wrong.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace catalog_builder
