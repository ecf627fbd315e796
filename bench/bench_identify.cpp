// Naming the elements of a spectrum, beside what reading the catalogue costs anyway:
//
//   BM_Identify   one identification as the program runs it on a calibrated spectrum of
//                 380–718 nm (mercury and argon lines at 1 nm resolution, rendered once at the
//                 start from the catalogue itself, with noise): the peaks found, the catalogue
//                 read in one pass by the index of the start-up scan (one 60-byte read per
//                 record), all 99 × 5 element-and-stage candidates and every element's stages
//                 together scored, and the mixture rounds; floor: the system calls of that pass
//                 (open, seek, one 60-byte read per record, close), nothing done with the bytes
//                 (reads_ms). Aim: at most 1.3 × the floor + 20 ms (counters aim_ms, met).
//
//   BM_IdentifyForest/N   Identify alone on N peaks (5,000 and 50,000, at random over 380–718 nm
//                 on a profile of 100,000 samples) against the catalogue's lines of that range
//                 read once; "all" holds every peak against the catalogue (the cap lifted),
//                 "capped" the default cap of 3,000. Floor: sorting the N peaks' wavelengths
//                 (sort_ms). Identify is n log n in the peaks when op_ms grows from 5,000 to
//                 50,000 peaks about as sort_ms does (ratio roughly constant), not 100-fold.
//
// bench::Paired: op_ms, reads_ms, ratio. Run with repetitions and read the medians:
//   build-bench/bench/tarnevik_identify_bench --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "Catalogues.h"
#include "Paired.h"
#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"

namespace {

constexpr std::size_t kRecord = 60;

// The system calls of the reading sequence for the whole file, nothing else.
void RawReads(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    ::fstat(fd, &st);
    ::lseek(fd, 0, SEEK_SET);
    char buffer[kRecord];
    for (off_t n = 0; n * static_cast<off_t>(kRecord) < st.st_size; ++n) {
        if (::read(fd, buffer, kRecord) <= 0) break;
    }
    benchmark::DoNotOptimize(buffer);
    ::close(fd);
}

// Mercury and argon at 1 nm resolution on 1600 samples from 380 nm, from the catalogue's own
// stage-I lines, the strongest at 1000 over a ground of 20, with noise.
measure::Spectrum Lamp(const std::string& path) {
    catalog::CatalogReader reader(path);
    state::ElementIndexArray index{};
    std::uint32_t size = 0;
    catalog::ScanCatalogue(reader, index, size, [] {});
    reader.Close();
    const std::vector<std::pair<double, double>> lines =
        bench::MercuryArgonLines(path, index, 370.0, 730.0);
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    std::mt19937 random(1);
    std::normal_distribution<double> noise(0.0, 2.0);
    const double sigma = 1.0 / 2.354820045;
    for (int p = 0; p < 1600; ++p) {
        const double nm = 380.0 + 0.2 * p + 2e-5 * p * p - 8e-9 * p * p * p;
        double value = 0.0;
        for (const auto& [centre, intensity] : lines) {
            const double d = (nm - centre) / sigma;
            if (std::fabs(d) < 12.0) value += 1000.0 * intensity * std::exp(-0.5 * d * d);
        }
        spectrum.x.push_back(nm);
        spectrum.y.push_back(20.0 + value + noise(random));
    }
    return spectrum;
}

void BM_Identify(benchmark::State& state) {
    const std::string& path = bench::FullCatalogue();
    if (path.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return;
    }
    const measure::Spectrum spectrum = Lamp(path);
    // The index, as the program's start-up scan leaves it.
    state::ElementIndexArray index{};
    {
        catalog::CatalogReader reader(path);
        std::uint32_t size = 0;
        catalog::ScanCatalogue(reader, index, size, [] {});
    }
    std::size_t named = 0;
    std::size_t lines = 0;
    bench::Paired(state,
                  [&] {
                      const measure::PeakSearch peaks = measure::FindPeaks(spectrum);
                      catalog::CatalogReader reader(path);
                      measure::LineTable table;
                      measure::ReadLineTable(reader, index, spectrum.x.front(), spectrum.x.back(),
                                             table);
                      const measure::Identification result = measure::Identify(table, peaks);
                      named = 0;
                      for (const auto& c : result.ranking) named += c.round > 0 ? 1 : 0;
                      lines = table.lines.size();
                      benchmark::DoNotOptimize(result);
                  },
                  {{"reads_ms", [&] { RawReads(path.c_str()); }}});
    state.counters["named"] = static_cast<double>(named);
    state.counters["lines_in_range"] = static_cast<double>(lines);
    const double aim = 1.3 * state.counters["reads_ms"] + 20.0;
    state.counters["aim_ms"] = aim;
    state.counters["met"] = state.counters["op_ms"] <= aim ? 1 : 0;
}
BENCHMARK(BM_Identify)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdentifyForest(benchmark::State& state, bool capped) {
    const std::string& path = bench::FullCatalogue();
    if (path.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return;
    }
    measure::LineTable table;
    {
        catalog::CatalogReader reader(path);
        state::ElementIndexArray index{};
        std::uint32_t size = 0;
        catalog::ScanCatalogue(reader, index, size, [] {});
        reader.Close();
        measure::ReadLineTable(reader, index, 380.0, 718.0, table);
    }
    const auto count = static_cast<std::size_t>(state.range(0));
    measure::PeakSearch search;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> where(380.0, 718.0);
    std::uniform_real_distribution<double> height(10.0, 1000.0);
    for (std::size_t i = 0; i < count; ++i)
        search.peaks.push_back({where(random), height(random), 0.05, false});
    std::sort(
        search.peaks.begin(), search.peaks.end(),
        [](const measure::Peak& a, const measure::Peak& b) { return a.wavelength < b.wavelength; });
    std::normal_distribution<double> noise(20.0, 2.0);
    for (int i = 0; i < 100000; ++i) {
        search.x.push_back(380.0 + 338.0 * i / 99999.0);
        search.level.push_back(noise(random));
    }
    search.noise = 2.0;
    search.threshold = 10.0;
    search.resolution = 0.15;
    measure::IdentifySettings settings;
    if (!capped) settings.maxPeaks = count;
    std::vector<double> wavelengths;
    for (const auto& peak : search.peaks) wavelengths.push_back(peak.wavelength);
    std::shuffle(wavelengths.begin(), wavelengths.end(), random);
    std::size_t considered = 0;
    bench::Paired(state,
                  [&] {
                      const measure::Identification result =
                          measure::Identify(table, search, settings);
                      considered = result.considered;
                      benchmark::DoNotOptimize(result);
                  },
                  {{"sort_ms", [&] {
                        std::vector<double> copy = wavelengths;
                        std::sort(copy.begin(), copy.end());
                        benchmark::DoNotOptimize(copy);
                    }}});
    state.counters["considered"] = static_cast<double>(considered);
}
BENCHMARK_CAPTURE(BM_IdentifyForest, all, false)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdentifyForest, capped, true)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
