#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CsvImport.h"
#include "catalog/RecordFormat.h"

// levels.dat, the side file of the catalogue that names each line's lower and upper level (see
// catalog/Levels.h in the program for its format), from a levels list that runs row by row beside
// the line list:
//   element,stage,wavelength_A,medium,lower_cm1,upper_cm1,lower_J,upper_J,lower_term,upper_term,match
// The first four fields repeat the line list's, so that the join is checked; a row gives levels
// when `match` is "unique" and is skipped otherwise ("ambiguous", "none").
namespace catalog_builder {

inline constexpr std::string_view kLevelsCsvHeader =
    "element,stage,wavelength_A,medium,lower_cm1,upper_cm1,lower_J,upper_J,lower_term,upper_term,"
    "match";

// The text of levels.dat for `lines` (the line list's rows, in the order of the list). False at
// the first row that is bad or does not belong to its line, with `error` saying where and why.
// `withLevels` counts the lines given levels.
bool BuildLevelsFile(std::string_view levelsCsv, const std::vector<CatalogLine>& lines,
                     std::string& levelsDat, std::size_t& withLevels, ImportError& error);

// levels.dat of the computed one-electron spectra: every line between its shells n' and n (the
// statistically weighted mean of the shell's levels, above the ground level), and each ion's
// ionisation limit.
std::string HydrogenicLevelsFile();

}  // namespace catalog_builder
