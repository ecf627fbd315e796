#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// tarnevik-spectrum levels: an element's lines with the levels behind them, from the catalogue
// and levels.dat beside it.
namespace spectrum_tool {

// Runs `levels SYMBOL STAGE [--from NM --to NM] [--absorbing] [--catalog PATH]` (the command
// first). Returns the exit code.
int RunLevels(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

extern const char* const kLevelsUsage;

// The catalogue a command reads: `given`, else catalog.dat in the current folder, then the
// installed one.
std::string FindCatalogue(const std::optional<std::string>& given);

}  // namespace spectrum_tool
