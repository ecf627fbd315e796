#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "catalog/CatalogWriter.h"

// The command-line catalogue builder, tarnevik-catalog:
//   tarnevik-catalog LINES.csv CATALOG.dat      a line list in the import format -> catalogue
//   tarnevik-catalog LINES.csv CATALOG.dat --levels LEVELS.csv
//                                               the same, and levels.dat beside the catalogue
//                                               from the levels list that runs beside LINES.csv
//   tarnevik-catalog --hydrogenic CATALOG.dat   the computed one-electron spectra -> catalogue
//                                               and their levels -> levels.dat beside it
//   tarnevik-catalog --hydrogenic --csv LINES.csv   the same spectra as a line list
//   tarnevik-catalog --version                  the version of the program it comes with
// Exit codes: 0 done; 1 a file could not be read or written; 2 bad input or bad arguments.
// Nothing is written unless the whole input is good, and a catalogue appears whole or not at all.
namespace catalog_builder {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileError = 1;
inline constexpr int kExitBadInput = 2;

// Runs the tool with its arguments (without the program name); the one-line summary goes to
// `out`, problems to `err`.
int RunCatalogTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Whether `outputPath` may be written: it does not exist, or it is a regular file (or a link to
// one). A device, a FIFO or a socket is refused, with `problem` saying so; the tool then ends
// with kExitBadInput and writes nothing. (A folder is left to the writer, which cannot replace
// it and says so.)
bool OutputAcceptable(const std::string& outputPath, std::string& problem);

// Converts the line list at `inputPath` into the catalogue at `outputPath`. Returns an exit code;
// on failure `problem` says what went wrong, naming the file (and line and field) at fault.
// With `levelsPath`, levels.dat is written beside the catalogue from that levels list
// (catalog/LevelsImport.h); `withLevels` then counts the lines it gives levels.
int ConvertLineList(const std::string& inputPath, const std::string& outputPath,
                    CatalogueSummary& summary, std::string& problem,
                    const std::string& levelsPath = {}, std::size_t* withLevels = nullptr);

// Builds a catalogue from line-list text (the input named `inputName` in messages).
int ConvertLineListText(const std::string& text, const std::string& inputName,
                        const std::string& outputPath, CatalogueSummary& summary,
                        std::string& problem, const std::string* levelsText = nullptr,
                        const std::string& levelsName = {}, std::size_t* withLevels = nullptr);

}  // namespace catalog_builder
