// The start-up scan of catalog.dat and the conversion of a line list into it.
//
//   BM_ScanFullCatalogue       ScanCatalogue over the catalogue built from TARNEVIK_LINES
//   BM_ScanSyntheticCatalogue  ScanCatalogue over 43,540 made-up records in 99 groups
//   BM_ConvertFullLineList     tarnevik-catalog's conversion of the TARNEVIK_LINES list
//   BM_ComputeHydrogenic       the computed catalogue the build makes without a line list
//
// The benchmarks that need TARNEVIK_LINES report an error and do nothing when it is not set.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CatalogTool.h"
#include "catalog/CatalogWriter.h"
#include "catalog/Hydrogenic.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "catalog/RecordFormat.h"

namespace {

constexpr std::size_t kSharedListLines = 43540;

// A folder for the benchmarks' files, removed when the program ends.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnevik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return path_ + '/' + name; }
    bool Ok() const { return !path_.empty(); }

private:
    std::string path_;
};

const BenchFolder& Folder() {
    static const BenchFolder folder;
    return folder;
}

std::string LineList() {
    const char* path = std::getenv("TARNEVIK_LINES");
    return path ? path : "";
}

// The catalogue of the TARNEVIK_LINES list, built on first use; empty when there is none.
const std::string& FullCatalogue() {
    static const std::string path = []() -> std::string {
        if (LineList().empty() || !Folder().Ok()) return {};
        const std::string output = Folder().File("full.dat");
        catalog_builder::CatalogueSummary summary;
        std::string problem;
        return catalog_builder::ConvertLineList(LineList(), output, summary, problem) == 0
                   ? output
                   : std::string();
    }();
    return path;
}

// As many records as the shared list, spread over the 99 elements and all five stages, with
// wavelengths and intensities of every width the record allows; written by the builder.
const std::string& SyntheticCatalogue() {
    static const std::string path = []() -> std::string {
        if (!Folder().Ok()) return {};
        std::vector<catalog_builder::CatalogLine> lines;
        lines.reserve(kSharedListLines);
        std::uint32_t seed = 12345;
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        for (std::size_t i = 0; i < kSharedListLines; ++i) {
            catalog_builder::CatalogLine line;
            line.atomicNumber = static_cast<int>(i * 99 / kSharedListLines) + 1;
            line.stage = static_cast<int>(next() % 5) + 1;
            const double wavelength = 500.0 + (next() % 200000000) / 1000.0;
            line.wavelength = std::to_string(wavelength);
            line.wavelengthValue = wavelength;
            line.medium = wavelength >= 2000.0 ? 'A' : 'V';
            line.intensity = std::to_string(1 + next() % (i % 100 == 0 ? 150000000 : 1000));
            line.source = "synthetic";
            lines.push_back(std::move(line));
        }
        const std::string output = Folder().File("synthetic.dat");
        const std::string problem = catalog_builder::WriteFileReplacing(
            output, catalog_builder::BuildCatalogue(std::move(lines)));
        return problem.empty() ? output : std::string();
    }();
    return path;
}

void Scan(benchmark::State& state, const std::string& path) {
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    int steps = 0;
    for (auto _ : state) {
        catalog::CatalogReader reader(path);
        if (catalog::ScanCatalogue(reader, index, size, [&steps] { ++steps; }) !=
            catalog::ReadStatus::Ok) {
            state.SkipWithError("the catalogue could not be read");
            return;
        }
        benchmark::DoNotOptimize(index);
    }
    state.counters["records"] = index[100];
    state.SetItemsProcessed(state.iterations() * index[100]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}

void BM_ScanFullCatalogue(benchmark::State& state) {
    if (LineList().empty()) {
        state.SkipWithError("TARNEVIK_LINES is not set: it names the line list to build from");
        return;
    }
    if (FullCatalogue().empty()) {
        state.SkipWithError("the catalogue could not be built from TARNEVIK_LINES");
        return;
    }
    Scan(state, FullCatalogue());
}
BENCHMARK(BM_ScanFullCatalogue)->Unit(benchmark::kMillisecond);

void BM_ScanSyntheticCatalogue(benchmark::State& state) {
    if (SyntheticCatalogue().empty()) {
        state.SkipWithError("the synthetic catalogue could not be written");
        return;
    }
    Scan(state, SyntheticCatalogue());
}
BENCHMARK(BM_ScanSyntheticCatalogue)->Unit(benchmark::kMillisecond);

void BM_ConvertFullLineList(benchmark::State& state) {
    if (LineList().empty() || !Folder().Ok()) {
        state.SkipWithError("TARNEVIK_LINES is not set: it names the line list to convert");
        return;
    }
    const std::string output = Folder().File("converted.dat");
    catalog_builder::CatalogueSummary summary;
    for (auto _ : state) {
        std::string problem;
        if (catalog_builder::ConvertLineList(LineList(), output, summary, problem) != 0) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    state.counters["records"] = static_cast<double>(summary.records);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(summary.records));
}
BENCHMARK(BM_ConvertFullLineList)->Unit(benchmark::kMillisecond);

void BM_ComputeHydrogenic(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalog_builder::hydrogenic::LineListCsv());
    }
}
BENCHMARK(BM_ComputeHydrogenic)->Unit(benchmark::kMillisecond);

}  // namespace
