/*
 * Builds test catalogues with the same import and writer code as the real tool: fixture lines
 * become CSV text, are parsed and checked, then built and written into a temporary folder that is
 * removed with its owner. FullCatalogue and FullCatalogueWithLevels instead run ConvertLineList on
 * the build's own lists once per test program. RewriteKeepingModificationTime changes a file's
 * bytes in place and puts its times back.
 */
#include "support/CatalogFixture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "catalog/CatalogTool.h"
#include "catalog/CsvImport.h"

namespace testing_support {
namespace {

// to_chars with no precision writes the shortest fixed-notation text that reads back as the same
// double, so 6562.79 gives "6562.79"; a value whose fixed form needs more than 64 characters, such
// as 1e100, makes it fail and this throws.
std::string ShortestDecimal(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (result.ec != std::errc()) throw std::runtime_error("cannot write a fixture number");
    return std::string(text, result.ptr);
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnevik-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, so on success pattern holds the
    // created folder's name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing in a destructor; a folder that cannot
    // be removed is left behind without notice.
    std::filesystem::remove_all(path_, ignored);
}

std::string LineListText(const std::vector<FixtureLine>& lines) {
    std::string text(catalog_builder::kCsvHeader);
    text += '\n';
    for (const FixtureLine& line : lines) {
        catalog_builder::AppendCsvRow(text, line.element, line.stage,
                                      ShortestDecimal(line.wavelength),
                                      line.medium == 'A' ? "air" : "vacuum",
                                      ShortestDecimal(line.intensity), line.codes, "asd");
    }
    return text;
}

catalog_builder::CatalogueSummary WriteCatalogue(const std::string& path,
                                                 const std::vector<FixtureLine>& lines,
                                                 catalog_builder::Placeholders placeholders) {
    std::vector<catalog_builder::CatalogLine> checked;
    catalog_builder::ImportError error;
    // The text goes through the importer's own parser, so a fixture line it refuses throws here
    // with the importer's error text.
    if (!catalog_builder::ParseLineList(LineListText(lines), checked, error)) {
        throw std::runtime_error("test catalogue, " + error.Text());
    }
    catalog_builder::CatalogueSummary summary;
    const std::string problem = catalog_builder::WriteFileReplacing(
        path, catalog_builder::BuildCatalogue(std::move(checked), &summary, placeholders));
    if (!problem.empty()) throw std::runtime_error(problem);
    return summary;
}

CatalogueFile::CatalogueFile(const std::vector<FixtureLine>& lines,
                             catalog_builder::Placeholders placeholders)
    : path_(folder_.File("catalog.dat")), summary_(WriteCatalogue(path_, lines, placeholders)) {}

void RewriteKeepingModificationTime(const std::string& path, const std::string& bytes) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) throw std::runtime_error("cannot examine " + path);
    // The change time moves with the system's clock tick; until it has, write again.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        // No O_TRUNC and a write at offset 0 keep the same file; bytes shorter than the file leave
        // its old tail in place.
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) throw std::runtime_error("cannot open " + path);
        const bool written =
            ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        struct stat after {};
        const bool kept = ::futimens(fd, times) == 0 && ::fstat(fd, &after) == 0;
        ::close(fd);
        if (!written || !kept) throw std::runtime_error("cannot rewrite " + path);
        // futimens restores the access and modification times but stamps the change time with the
        // current clock; an unchanged change time means the clock has not ticked, so the loop
        // sleeps 1 ms and writes again, up to 10000 times.
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("the change time of " + path + " never moved");
}

std::string LineListPath() { return TARNEVIK_LINE_LIST; }

const std::string& FullCatalogue() {
    // Declared before path, so it is constructed first and destroyed after it at program exit; the
    // folder is made even when there is no line list.
    static const std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
    // Runs once, on the first call; if it throws, the static stays uninitialised and the next call
    // tries again. The summary is discarded.
    static const std::string path = []() -> std::string {
        if (LineListPath().empty()) return {};
        const std::string output = folder->File("catalog.dat");
        catalog_builder::CatalogueSummary summary;
        std::string problem;
        if (catalog_builder::ConvertLineList(LineListPath(), output, summary, problem) !=
            catalog_builder::kExitOk) {
            throw std::runtime_error("cannot build the full catalogue: " + problem);
        }
        return output;
    }();
    return path;
}

std::string LevelListPath() { return TARNEVIK_LEVEL_LIST; }

const std::string& FullCatalogueWithLevels() {
    // A folder of its own, so this catalog.dat and FullCatalogue's can exist at once.
    static const std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
    static const std::string path = []() -> std::string {
        if (LineListPath().empty() || LevelListPath().empty()) return {};
        const std::string output = folder->File("catalog.dat");
        catalog_builder::CatalogueSummary summary;
        std::string problem;
        if (catalog_builder::ConvertLineList(LineListPath(), output, summary, problem,
                                             LevelListPath()) != catalog_builder::kExitOk) {
            throw std::runtime_error("cannot build the full catalogue with levels: " + problem);
        }
        return output;
    }();
    return path;
}

#ifdef TARNEVIK_CATALOG_TOOL
std::string CatalogToolPath() { return TARNEVIK_CATALOG_TOOL; }
#else
// Without TARNEVIK_CATALOG_TOOL at build time the path is empty.
std::string CatalogToolPath() { return {}; }
#endif

}  // namespace testing_support
