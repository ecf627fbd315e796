// Opening a measured spectrum, up to its profile, beside what reading the file costs anyway.
//
//   BM_OpenPhoto        a 12-megapixel JPEG (4000 × 3000, made at start) opened as the program
//                       opens it (content sniffed, size checked from the header, decoded upright,
//                       the band's profile along 3800 pixels, 40 wide) beside Qt's plain decode
//                       of the same file (decode_ms). Aim: at most 1.3 × the decode.
//   BM_OpenText1M       a text file of 1,000,000 rows "wavelength,intensity" with a header (made
//                       at start) read into a profile beside reading its lines and splitting each
//                       at the separator into fields (split_ms). Aim: at most 2 × that.
//   BM_FindPeaks1M      the peaks of a profile of 1,000,000 samples, a rising ramp with a spike
//                       every 20 samples (the smoothing gives each spike a small peak beside it:
//                       100,000 peaks, each with the whole ramp below it on the left), beside the
//                       smoothing and the noise level the search starts with (smooth_ms). Aim: at
//                       most 5 × that (the search is linear in the samples, however many peaks;
//                       it was quadratic in the peaks).
//   BM_Response6000     the instrument's response from a halogen lamp recorded on 6000 samples
//                       (0.05 nm each, 400–700 nm, 1 % noise, five stray lines): the ratio to
//                       Planck's curve and its robust smoothing over 20 nm (a running median,
//                       rounds of a local quadratic fit with lines masked), beside one
//                       Savitzky–Golay smoothing of the same samples over the same 401 samples
//                       (sg_ms), the linear smoothing it replaces.
//
// bench::Paired: op_ms, the floors, ratio to the first floor. Run with repetitions and read the
// medians:
//   build-bench/bench/tarnevik_measure_bench --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true (one line)

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "Paired.h"
#include "measure/Peaks.h"
#include "measure/Response.h"
#include "measure/Source.h"

namespace {

class Folder {
public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnevik-measure-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return path_ + '/' + name; }

private:
    std::string path_;
};

const Folder& Scratch() {
    static const Folder folder;
    return folder;
}

// A photo of a spectrum: a band of colour across a dark frame, a little tilted, with some texture
// so that the JPEG is not trivially small.
const std::string& Photo() {
    static const std::string path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(qRgb(12, 12, 16));
        for (int y = 1400; y < 1600; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < 4000; ++x) {
                const int level = (x * 7 + y * 3) % 200 + ((x / 37) % 5 == 0 ? 55 : 0);
                line[x] = qRgb(level, (level * x) % 256, 255 - level);
            }
        }
        const std::string file = Scratch().File("foto.jpg");
        image.save(QString::fromStdString(file), "JPEG", 90);
        return file;
    }();
    return path;
}

const std::string& Text() {
    static const std::string path = [] {
        const std::string file = Scratch().File("widmo.csv");
        // Numbers written with a point whatever the locale, as a spectrometer writes them.
        std::string text = "wavelength_nm,intensity\n";
        char number[32];
        for (long i = 0; i < 1'000'000; ++i) {
            text.append(number, std::to_chars(number, number + sizeof number,
                                              300.0 + static_cast<double>(i) * 0.0005,
                                              std::chars_format::fixed, 4)
                                    .ptr);
            text += ',';
            text.append(number, std::to_chars(number, number + sizeof number,
                                              1000.0 + static_cast<double>(i * 7919 % 10007) * 0.1,
                                              std::chars_format::fixed, 3)
                                    .ptr);
            text += '\n';
        }
        std::FILE* out = std::fopen(file.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_OpenPhoto(benchmark::State& state) {
    const QString path = QString::fromStdString(Photo());
    const measure::Band band{100, 1480, 3900, 1520, 40};
    std::size_t points = 0;
    bench::Paired(state,
                  [&] {
                      const auto opened = measure::OpenMeasurement(path);
                      if (!opened) {
                          state.SkipWithError(opened.Message().c_str());
                          return;
                      }
                      const auto profile = measure::MeasurementProfile(opened.Value(), band);
                      if (!profile) state.SkipWithError(profile.Message().c_str());
                      points = profile ? profile->Size() : 0;
                      benchmark::ClobberMemory();
                  },
                  {{"decode_ms", [&] {
                        QImageReader reader(path);
                        const QImage image = reader.read();
                        benchmark::DoNotOptimize(image.constBits());
                    }}});
    // One sample per pixel along the band's 3800-pixel centre line.
    if (points != 3801) state.SkipWithError("the profile has not 3801 samples");
}
BENCHMARK(BM_OpenPhoto)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_OpenText1M(benchmark::State& state) {
    const QString path = QString::fromStdString(Text());
    std::size_t points = 0;
    bench::Paired(state,
                  [&] {
                      const auto opened = measure::OpenMeasurement(path);
                      if (!opened) {
                          state.SkipWithError(opened.Message().c_str());
                          return;
                      }
                      points = opened->spectrum.Size();
                      benchmark::ClobberMemory();
                  },
                  {{"split_ms", [&] {
                        // Every line read and split at the separator into its fields, nothing
                        // converted.
                        std::ifstream in(Text());
                        std::string line;
                        std::size_t fields = 0;
                        while (std::getline(in, line)) {
                            std::string_view rest(line);
                            while (true) {
                                const std::size_t comma = rest.find(',');
                                ++fields;
                                if (comma == std::string_view::npos) break;
                                rest.remove_prefix(comma + 1);
                            }
                        }
                        benchmark::DoNotOptimize(fields);
                    }}});
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_OpenText1M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_FindPeaks1M(benchmark::State& state) {
    measure::Spectrum profile;
    profile.unit = measure::AxisUnit::Nanometre;
    for (std::size_t i = 0; i < 1'000'000; ++i) {
        profile.x.push_back(300.0 + 0.0005 * static_cast<double>(i));
        profile.y.push_back(0.5 * static_cast<double>(i) + (i % 20 == 10 ? 60.0 : 0.0));
    }
    std::size_t peaks = 0;
    bench::Paired(state,
                  [&] {
                      peaks = measure::FindPeaks(profile).peaks.size();
                      benchmark::ClobberMemory();
                  },
                  {{"smooth_ms", [&] {
                        const auto level = measure::SmoothSavitzkyGolay(profile.y, 7);
                        benchmark::DoNotOptimize(level.data());
                        benchmark::DoNotOptimize(measure::NoiseLevel(profile.y));
                    }}});
    state.counters["peaks"] = static_cast<double>(peaks);
    if (peaks < 50'000) state.SkipWithError("fewer than the 50,000 spikes found");
}
BENCHMARK(BM_FindPeaks1M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_Response6000(benchmark::State& state) {
    measure::Spectrum lamp;
    lamp.unit = measure::AxisUnit::Nanometre;
    std::uint32_t seed = 12345;
    const auto noise = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) - 0.5;
    };
    for (int i = 0; i < 6000; ++i) {
        const double nm = 400.0 + 0.05 * i;
        const double metres = nm * 1e-9;
        double value = 1e-30 / (std::pow(metres, 5) * std::expm1(1.4388e-2 / (metres * 2900.0)));
        value *= 1.0 / (1.0 + std::exp(-(nm - 450.0) / 20.0));
        for (const double line : {435.8, 487.7, 546.1, 611.6, 631.1})
            value *= 1.0 + 0.5 * std::exp(-0.5 * std::pow((nm - line) / 0.8, 2.0));
        lamp.x.push_back(nm);
        lamp.y.push_back(value * (1.0 + 0.02 * noise()));
    }
    std::size_t samples = 0;
    bench::Paired(state,
                  [&] {
                      const auto response = measure::MakeResponse(lamp, 2900.0);
                      samples = response ? response->value.size() : 0;
                      benchmark::ClobberMemory();
                  },
                  {{"sg_ms", [&] {
                        const auto smooth = measure::SmoothSavitzkyGolay(lamp.y, 401);
                        benchmark::DoNotOptimize(smooth.data());
                    }}});
    if (samples != lamp.Size()) state.SkipWithError("no response made");
}
BENCHMARK(BM_Response6000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

int main(int argc, char** argv) {
    // Qt's image plug-ins are found through the application object.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
