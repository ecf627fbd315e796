// The "Znajdź linię" search: the whole catalogue read through the program's reader, each record
// fed to the search, the kept lines sorted. It runs on the GUI thread, so it has 100 ms.
//
//   BM_FindLine_<case>  the search beside its floor, the same reading of every record with
//                       nothing done with them (reads_ms), in the same iterations (bench::Paired:
//                       op_ms, reads_ms, ratio); lines: the lines the search kept
//   cases: helium    587.56 nm ± 0.5 nm, stage I
//          sodium    589.3 nm ± 0.5 nm, all stages
//          everything a tolerance that keeps every line of the catalogue (the widest sort)
//
// Reads the whole catalogue of the benchmarks (bench::FullCatalogue); without a line list it
// reports an error and does nothing.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "Catalogues.h"
#include "Paired.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "catalog/WholeCatalogue.h"
#include "view/LineSearch.h"

namespace {

// The element index of the benchmarks' whole catalogue, scanned once; ok is false when there is
// no catalogue or it could not be scanned.
struct ScannedCatalogue {
    bool ok = false;
    state::ElementIndexArray index{};
};

const ScannedCatalogue& Scanned() {
    static const ScannedCatalogue scanned = [] {
        ScannedCatalogue result;
        if (bench::FullCatalogue().empty()) return result;
        catalog::CatalogReader reader(bench::FullCatalogue());
        std::uint32_t size = 0;
        result.ok =
            catalog::ScanCatalogue(reader, result.index, size, [] {}) == catalog::ReadStatus::Ok;
        return result;
    }();
    return scanned;
}

void FindLine(benchmark::State& state, double wavelength, double tolerance,
              std::array<bool, 5> stages) {
    if (!Scanned().ok) {
        state.SkipWithError("no line list, or its catalogue could not be built");
        return;
    }
    const std::string& path = bench::FullCatalogue();
    const state::ElementIndexArray& index = Scanned().index;
    view::TLineQuery query;
    query.Wavelength = wavelength;
    query.Tolerance = tolerance;
    query.Stages.Ticked = stages;
    std::size_t kept = 0;
    bool failed = false;
    bench::Paired(state,
                  [&] {
                      catalog::CatalogReader reader(path);
                      view::TLineSearch search(query);
                      failed = failed || catalog::ReadEveryElement(
                                             reader, index,
                                             [&search](int z, const catalog::TCatalogRecord& r) {
                                                 search.Add(z, r);
                                             }) != catalog::ReadStatus::Ok;
                      const std::vector<view::TFoundLine> lines = search.Finish();
                      kept = lines.size();
                      benchmark::DoNotOptimize(lines.data());
                  },
                  {{"reads_ms", [&] {
                        catalog::CatalogReader reader(path);
                        std::int64_t records = 0;
                        failed = failed || catalog::ReadEveryElement(
                                               reader, index,
                                               [&records](int, const catalog::TCatalogRecord& r) {
                                                   benchmark::DoNotOptimize(r.bytes[0]);
                                                   ++records;
                                               }) != catalog::ReadStatus::Ok;
                        benchmark::DoNotOptimize(records);
                    }}});
    if (failed) state.SkipWithError("the catalogue could not be read");
    state.counters["lines"] = static_cast<double>(kept);
    state.counters["records"] = index[100];
}

void BM_FindLine_helium(benchmark::State& state) {
    FindLine(state, 587.56, 0.5, {true, false, false, false, false});
}
void BM_FindLine_sodium(benchmark::State& state) {
    FindLine(state, 589.3, 0.5, {true, true, true, true, true});
}
void BM_FindLine_everything(benchmark::State& state) {
    FindLine(state, 0.0, 1e12, {true, true, true, true, true});
}
BENCHMARK(BM_FindLine_helium)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLine_sodium)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLine_everything)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
