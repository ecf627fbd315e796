/*
 * Builds the catalogues the benchmarks read, from a line-list CSV, into folders under one
 * temporary folder per process. The first call to Run creates that folder, and it is removed with
 * everything in it at program exit. NewFolder makes a named subfolder, and Build turns CSV text
 * into its catalog.dat through catalog_builder. FullCatalogue and IronGrownCatalogue keep the path
 * they built, including an empty one on failure, so each is built at most once. MercuryArgonLines
 * reads an already built catalogue through its element index.
 */
#include "Catalogues.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "catalog/CatalogTool.h"
#include "catalog/ElementRecords.h"

namespace bench {
namespace {

class RunFolder {
public:
    RunFolder() {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
        // std::string passed by data().
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnevik-bench-XXXXXX").string();
        // On failure path_ stays empty, and NewFolder, and so every build, then returns empty.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~RunFolder() {
        // The error_code overload keeps remove_all from throwing out of a destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const RunFolder& Run() {
    // A function-local static, so the folder is created on first use and removed when statics are
    // destroyed at exit.
    static const RunFolder folder;
    return folder;
}

std::string Build(const std::string& text, const char* name) {
    const std::string folder = NewFolder(name);
    if (folder.empty()) return {};
    const std::string output = folder + "/catalog.dat";
    catalog_builder::CatalogueSummary summary;
    std::string problem;
    if (catalog_builder::ConvertLineListText(text, LineList(), output, summary, problem) !=
        catalog_builder::kExitOk) {
        // On a conversion failure the problem is printed under the catalogue's name, and the empty
        // result tells callers to skip.
        std::fprintf(stderr, "%s: %s\n", name, problem.c_str());
        return {};
    }
    return output;
}

}  // namespace

std::string LineList() {
    if (const char* path = std::getenv("TARNEVIK_LINES")) return path;
    const std::string inTree = TARNEVIK_SOURCE_DIR "/data/lines.csv";
    return std::filesystem::exists(inTree) ? inTree : std::string();
}

std::string NewFolder(const char* name) {
    if (Run().Path().empty()) return {};
    const std::string folder = Run().Path() + '/' + name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::string() : folder;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

const std::string& FullCatalogue() {
    // The lambda runs once, and an empty result is cached too, so a missing list is never retried.
    static const std::string path = []() -> std::string {
        if (LineList().empty()) return {};
        std::ifstream in(LineList(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return Build(text.str(), "full");
    }();
    return path;
}

std::string IronGrownCatalogue(int copies) {
    static std::map<int, std::string> built;
    // One build per copies count; a failed (empty) build is cached as well.
    if (const auto found = built.find(copies); found != built.end()) return found->second;
    if (LineList().empty()) return {};
    std::ifstream in(LineList(), std::ios::binary);
    std::string out;
    std::string line;
    // The first line is the CSV header and is copied unchanged.
    std::getline(in, line);
    out += line + '\n';
    while (std::getline(in, line)) {
        out += line + '\n';
        // Only rows starting "Fe," are repeated; all other rows are copied once.
        if (line.rfind("Fe,", 0) != 0) continue;
        // element,stage,wavelength_A,...: the copies differ in the wavelength only.
        const std::size_t first = line.find(',', 3);
        const std::size_t second = line.find(',', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        // std::stod throws if the field is not a number.
        const double wavelength = std::stod(line.substr(first + 1, second - first - 1));
        for (int k = 1; k < copies; ++k) {
            char shifted[32];
            // For example, copies 3 and wavelength 5000.0000 add the rows 5000.0150 and 5000.0300.
            std::snprintf(shifted, sizeof shifted, "%.4f", wavelength * (1.0 + 3e-6 * k));
            out += line.substr(0, first + 1) + shifted + line.substr(second) + '\n';
        }
    }
    const std::string name = "iron-x" + std::to_string(copies);
    return built[copies] = Build(out, name.c_str());
}

std::vector<std::pair<double, double>> MercuryArgonLines(const std::string& path,
                                                         const state::ElementIndexArray& index,
                                                         double lowNm, double highNm) {
    std::vector<std::pair<double, double>> lines;
    for (const int z : {80, 18}) {
        std::vector<std::pair<double, double>> own;
        double top = 0.0;
        catalog::ReadElementRecords(
            index, z,
            [&](const catalog::TCatalogRecord& record) {
                // The record's wavelength is divided by 10 to give nanometres.
                const double nm = record.Wavelength() / 10.0;
                if (record.Stage() != '1' || nm < lowNm || nm > highNm) return;
                own.emplace_back(nm, record.Intensity());
                top = std::max(top, record.Intensity());
            },
            path);
        // Each element is scaled by its own strongest line, with mercury at 1 and argon at 0.3;
        // for example, mercury intensities 200 and 50 become 1 and 0.25.
        for (auto& [nm, intensity] : own)
            lines.emplace_back(nm, intensity / top * (z == 80 ? 1.0 : 0.3));
    }
    return lines;
}

}  // namespace bench
