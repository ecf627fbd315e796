// Calibrating an arc without a known wavelength, beside one identification:
//
//   BM_AutoCalibrateNamed  a 4,096-pixel arc of mercury and argon (1 nm resolution, a bent
//                          pixel axis from 360 to about 800 nm, rendered once at the start from
//                          the catalogue itself, with noise), the lamp named: the catalogue read
//                          in one pass over 250–1050 nm and measure::AutoCalibrate.
//   BM_AutoCalibrateBlind  the same arc, no lamp named: every usual lamp and pairs of the best.
//
// Floor: one identification of the same arc on its true axis as BM_Identify runs it (the peaks,
// the catalogue read in one pass, every candidate scored), identify_ms. Aims: named at most 5 ×
// the floor, blind at most 30 × (counters aim, met).
//
// bench::Paired: op_ms, identify_ms, ratio. Run with repetitions and read the medians:
//   build-bench/bench/tarnevik_identify_bench --benchmark_filter=AutoCalibrate
//       --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Catalogues.h"
#include "Paired.h"
#include "catalog/ElementRecords.h"
#include "catalog/Index.h"
#include "catalog/Reader.h"
#include "measure/AutoCalibration.h"
#include "measure/Identify.h"
#include "measure/Peaks.h"

namespace {

constexpr int kPixels = 4096;

double ArcNm(double p) { return 360.0 + 0.1 * p + 2.5e-6 * p * p - 1e-10 * p * p * p; }

// The arc on its pixel axis: mercury's and argon's stage-I lines (argon's strongest at 0.3 of
// mercury's), the strongest at 1000 over a ground of 20, with noise.
measure::Spectrum Arc(const std::string& path, const state::ElementIndexArray& index) {
    const std::vector<std::pair<double, double>> lines =
        bench::MercuryArgonLines(path, index, 350.0, 810.0);
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Pixel;
    std::mt19937 random(4);
    std::normal_distribution<double> noise(0.0, 2.0);
    const double sigma = 1.0 / 2.354820045;
    for (int p = 0; p < kPixels; ++p) {
        const double nm = ArcNm(p);
        double value = 0.0;
        for (const auto& [centre, intensity] : lines) {
            const double d = (nm - centre) / sigma;
            if (std::fabs(d) < 12.0) value += 1000.0 * intensity * std::exp(-0.5 * d * d);
        }
        spectrum.x.push_back(p);
        spectrum.y.push_back(20.0 + value + noise(random));
    }
    return spectrum;
}

void Run(benchmark::State& state, bool named) {
    const std::string& path = bench::FullCatalogue();
    if (path.empty()) {
        state.SkipWithError("no line list: set TARNEVIK_LINES or add data/lines.csv");
        return;
    }
    state::ElementIndexArray index{};
    {
        catalog::CatalogReader reader(path);
        std::uint32_t size = 0;
        catalog::ScanCatalogue(reader, index, size, [] {});
    }
    const measure::Spectrum arc = Arc(path, index);
    measure::Spectrum truth = arc;
    truth.unit = measure::AxisUnit::Nanometre;
    for (double& x : truth.x) x = ArcNm(x);
    measure::AutoCalibrationSettings settings;
    if (named) settings.lamp = measure::ParseLamp("Hg,Ar").Value();
    const auto [low, high] = measure::AutoCalibrationRange(settings, 0.0, 0.0);
    std::size_t matched = 0;
    bool calibrated = false;
    double worst = 0.0;
    bench::Paired(
        state,
        [&] {
            catalog::CatalogReader reader(path);
            measure::LineTable table;
            measure::ReadLineTable(reader, index, low, high, table);
            const measure::AutoCalibrationResult result =
                measure::AutoCalibrate(arc, table, settings);
            calibrated = result.calibrated;
            matched = result.matches.size();
            worst = 0.0;
            for (const measure::AutoMatch& m : result.matches)
                worst = std::max(worst, std::fabs(result.calibration.Wavelength(m.position) -
                                                  ArcNm(m.position)));
            benchmark::DoNotOptimize(result);
        },
        {{"identify_ms", [&] {
              const measure::PeakSearch peaks = measure::FindPeaks(truth);
              catalog::CatalogReader reader(path);
              measure::LineTable table;
              measure::ReadLineTable(reader, index, truth.x.front(), truth.x.back(), table);
              const measure::Identification result = measure::Identify(table, peaks);
              benchmark::DoNotOptimize(result);
          }}});
    state.counters["calibrated"] = calibrated ? 1 : 0;
    state.counters["lines"] = static_cast<double>(matched);
    state.counters["worst_nm"] = worst;
    const double aim = named ? 5.0 : 30.0;
    state.counters["aim"] = aim;
    state.counters["met"] = state.counters["ratio"] <= aim ? 1 : 0;
}

void BM_AutoCalibrateNamed(benchmark::State& state) { Run(state, true); }
void BM_AutoCalibrateBlind(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_AutoCalibrateNamed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoCalibrateBlind)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
