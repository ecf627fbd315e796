#pragma once

#include <string>
#include <vector>

#include "catalog/CatalogWriter.h"

// Catalogues for tests, written by the catalogue builder itself, so that a test says what its
// catalogue holds:
//
//     const testing_support::CatalogueFile catalogue({
//         {"H", 1, 6562.79, 180, "P"},
//         {"Na", 1, 5889.95, 1000, "P"},
//         {"Fe", 3, 1122.52, 30, "", 'V'},
//     });
//     catalog::CatalogReader reader(catalogue.Path());
//
// Problems (a line the builder refuses, a file that cannot be written) throw std::runtime_error,
// which fails the test that met them.
namespace testing_support {

// One emission line of a test catalogue.
struct FixtureLine {
    std::string element{};    // chemical symbol, "H" .. "Es"
    int stage = 1;            // 1 neutral .. 5
    double wavelength = 0.0;  // angstroms
    double intensity = 0.0;
    std::string codes{};  // as a line list gives them, e.g. "Pcw"
    char medium = 'A';    // 'A' air, 'V' vacuum
};

// A new folder of its own under the system's temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a file in the folder.
    std::string File(const std::string& name) const { return path_ + '/' + name; }

private:
    std::string path_;
};

// The lines as a line list in the import format (numbers in their shortest exact decimal form).
std::string LineListText(const std::vector<FixtureLine>& lines);

// Writes the catalogue of `lines` to `path`: grouped by element in order of atomic number, sorted
// by wavelength, and (unless omitted) a placeholder record for every element without lines.
catalog_builder::CatalogueSummary WriteCatalogue(
    const std::string& path, const std::vector<FixtureLine>& lines,
    catalog_builder::Placeholders placeholders = catalog_builder::Placeholders::Write);

// Writes `bytes` over the file at `path` in place (the same file, not a new one) and puts its
// modification time back as it was, as a careless copy can; returns once the file's change time
// differs from the one it had before, so that nothing but the change time tells the two
// contents apart when the size is the same.
void RewriteKeepingModificationTime(const std::string& path, const std::string& bytes);

// A catalogue file named catalog.dat in a temporary folder of its own.
class CatalogueFile {
public:
    explicit CatalogueFile(
        const std::vector<FixtureLine>& lines,
        catalog_builder::Placeholders placeholders = catalog_builder::Placeholders::Write);

    const std::string& Path() const { return path_; }
    const std::string& Folder() const { return folder_.Path(); }
    const catalog_builder::CatalogueSummary& Summary() const { return summary_; }

private:
    TempFolder folder_;
    std::string path_;
    catalog_builder::CatalogueSummary summary_;
};

// The path of the build's line list (TARNEVIK_LINES, or data/lines.csv); empty when the build has
// none and its catalogue is the computed hydrogen-like one.
std::string LineListPath();

// The full catalogue built from the build's line list, once per test program, in a temporary
// folder that lasts as long as the program; empty when the build has no line list.
const std::string& FullCatalogue();

// The build's levels list (TARNEVIK_LEVELS, or line_levels.csv beside the line list); empty when
// there is none.
std::string LevelListPath();
// The full catalogue with levels.dat beside it, built from the line list and the levels list,
// once per test program in a folder of its own; empty when the build has either list missing.
const std::string& FullCatalogueWithLevels();
inline constexpr const char* kNoLevelList =
    "no levels list in this build: put line_levels.csv beside the line list or configure with "
    "TARNEVIK_LEVELS=/path/to/line_levels.csv to run the tests on the levels of the full catalogue";

// Why a test on the full catalogue is skipped in a build without a line list.
inline constexpr const char* kNoLineList =
    "no line list in this build: configure with TARNEVIK_LINES=/path/to/lines.csv (or run "
    "scripts/get-lines.sh) to run the tests on the full catalogue";

// The tarnevik-catalog program built with the tests.
std::string CatalogToolPath();

}  // namespace testing_support
