// The "Znajdź linię" search: the whole catalogue read through the program's reader, each record
// fed to the search, the kept lines sorted. It runs on the GUI thread, so it has 100 ms.
//
//   BM_FindLine/<case>  per iteration, timed by hand: first the floor (the same reading of every
//                       record with nothing done with them), then the search. The reported time
//                       is the search's; the counters give the medians of both over the
//                       iterations and their ratio:
//                         floor_ms   median of the reads alone
//                         search_ms  median of the search
//                         ratio      search_ms / floor_ms
//                         floor_cpu_ms, search_cpu_ms, cpu_ratio  the same in the thread's CPU
//                                    time, which other programs on the machine do not stretch
//                         lines      lines the search kept
//   cases: helium    587.56 nm ± 0.5 nm, stage I
//          sodium    589.3 nm ± 0.5 nm, all stages
//          everything a tolerance that keeps every line of the catalogue (the widest sort)
//
// Needs TARNEVIK_LINES; without it the benchmark reports an error and does nothing.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CatalogTool.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "catalog/WholeCatalogue.h"
#include "view/LineSearch.h"

namespace {

// The catalogue of the TARNEVIK_LINES list in a folder of its own, built on first use and
// removed when the program ends; empty when there is none.
class FindCatalogue {
public:
    FindCatalogue() {
        const char* list = std::getenv("TARNEVIK_LINES");
        if (!list) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnevik-find-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        const std::string output = folder_ + "/catalog.dat";
        catalog_builder::CatalogueSummary summary;
        std::string problem;
        if (catalog_builder::ConvertLineList(list, output, summary, problem) != 0) return;
        catalog::CatalogReader reader(output);
        std::uint32_t size = 0;
        if (catalog::ScanCatalogue(reader, index_, size, [] {}) != catalog::ReadStatus::Ok) return;
        path_ = output;
    }
    ~FindCatalogue() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& Path() const { return path_; }
    const state::ElementIndexArray& Index() const { return index_; }

private:
    std::string folder_, path_;
    state::ElementIndexArray index_{};
};

const FindCatalogue& Catalogue() {
    static const FindCatalogue catalogue;
    return catalogue;
}

// The CPU time this thread has used, in milliseconds.
double ThreadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void FindLine(benchmark::State& state, double wavelength, double tolerance,
              std::array<bool, 5> stages) {
    if (Catalogue().Path().empty()) {
        state.SkipWithError("TARNEVIK_LINES is not set, or its catalogue could not be built");
        return;
    }
    using Clock = std::chrono::steady_clock;
    view::TLineQuery query;
    query.Wavelength = wavelength;
    query.Tolerance = tolerance;
    query.Stages.Ticked = stages;
    std::vector<double> floors, searches, floorsCpu, searchesCpu;
    std::size_t kept = 0;
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        const auto t0 = Clock::now();
        {
            catalog::CatalogReader reader(Catalogue().Path());
            std::int64_t records = 0;
            if (catalog::ReadEveryElement(reader, Catalogue().Index(),
                                          [&records](int, const catalog::TCatalogRecord& r) {
                                              benchmark::DoNotOptimize(r.bytes[0]);
                                              ++records;
                                          }) != catalog::ReadStatus::Ok) {
                state.SkipWithError("the catalogue could not be read");
                return;
            }
            benchmark::DoNotOptimize(records);
        }
        const auto t1 = Clock::now();
        const double c1 = ThreadCpuMs();
        {
            catalog::CatalogReader reader(Catalogue().Path());
            view::TLineSearch search(query);
            if (catalog::ReadEveryElement(reader, Catalogue().Index(),
                                          [&search](int z, const catalog::TCatalogRecord& r) {
                                              search.Add(z, r);
                                          }) != catalog::ReadStatus::Ok) {
                state.SkipWithError("the catalogue could not be read");
                return;
            }
            const std::vector<view::TFoundLine> lines = search.Finish();
            kept = lines.size();
            benchmark::DoNotOptimize(lines.data());
        }
        const auto t2 = Clock::now();
        const double c2 = ThreadCpuMs();
        floorsCpu.push_back(c1 - c0);
        searchesCpu.push_back(c2 - c1);
        const double floor = std::chrono::duration<double>(t1 - t0).count();
        const double found = std::chrono::duration<double>(t2 - t1).count();
        floors.push_back(floor * 1e3);
        searches.push_back(found * 1e3);
        state.SetIterationTime(found);
    }
    const double floorMs = Median(floors), searchMs = Median(searches);
    state.counters["floor_ms"] = floorMs;
    state.counters["search_ms"] = searchMs;
    state.counters["ratio"] = floorMs > 0 ? searchMs / floorMs : 0.0;
    const double floorCpu = Median(floorsCpu), searchCpu = Median(searchesCpu);
    state.counters["floor_cpu_ms"] = floorCpu;
    state.counters["search_cpu_ms"] = searchCpu;
    state.counters["cpu_ratio"] = floorCpu > 0 ? searchCpu / floorCpu : 0.0;
    state.counters["lines"] = static_cast<double>(kept);
    state.counters["records"] = Catalogue().Index()[100];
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
