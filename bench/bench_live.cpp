// The live spectrum: one camera frame from its arrival to the repainted profile, beside the bare
// cost of looking at the frame, in the same iterations (bench/Paired.h):
//
//   BM_LiveFrame  a 1280 × 720 frame in planar YUV 4:2:0 (a camera's or a decoder's commonest
//                 form) with a spectrum across it: taken from the source's mailbox, mapped, the
//                 profile of a band 1240 pixels long and 40 wide read from its luminance plane (no
//                 conversion to RGB), added to a running average of 20 frames less a dark frame,
//                 the saturated pixels of the band counted, and the profile given to "Widmo
//                 zmierzone" with a calibration of three points and drawn with its scale and
//                 shown. Floors: the frame mapped and its luminance plane read once (summed) and
//                 unmapped ("touch"), and the frame only mapped and unmapped ("map"). Counters: the
//                 frame path without the window ("path"), and the aim, a third of a 30 fps frame
//                 (11.1 ms).
//
// Reproduce: build-bench/bench/tarnevik_bench --benchmark_filter=BM_Live ... (BENCHMARKS.md).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <numeric>

#include "Paired.h"
#include "RunWindows.h"
#include "live/LiveMeter.h"
#include "live/Sources.h"
#include "live/VideoLuma.h"
#include "measure/LiveProfile.h"
#include "ui/main/GlownaForma.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace {

measure::SyntheticScene Scene() {
    measure::SyntheticScene scene;
    scene.width = 1280;
    scene.height = 720;
    scene.band = {20.0, 360.0, 1260.0, 360.0, 40.0};
    for (int k = 0; k < 30; ++k)
        scene.lines.push_back({40.0 + k * 40.7, 60.0 + 7.0 * (k % 9), 1.6});
    scene.noise = 2.0;
    return scene;
}

void BM_LiveFrame(benchmark::State& state) {
    TGlownaForma& form = bench::MainWindow();
    ShowMeasuredWindow(form.WindowContext());
    TWidmoZmierzoneForm& window = *WidmoZmierzoneForm;
    const measure::SyntheticScene scene = Scene();
    const QVideoFrame frame =
        live::LumaFrame(measure::SyntheticLuma(scene, 0), scene.width, scene.height);
    live::TLiveMeter meter;
    meter.SetFrames(20);
    meter.SetBand(scene.band);
    live::TGeneratedSource* source = nullptr;
    {
        auto made =
            std::make_unique<live::TGeneratedSource>([](int) { return QVideoFrame(); }, 1000, 0);
        source = made.get();
        meter.SetSource(std::move(made));
    }
    // A dark frame and a full average before the timing.
    meter.RecordDark(3);
    for (int i = 0; i < 25; ++i) meter.Process(frame);
    window.ShowLive(meter.Profile(), QStringLiteral("kamera"), false, false);
    const double pixels[] = {40.0 + 3 * 40.7, 40.0 + 15 * 40.7, 40.0 + 27 * 40.7};
    const double nm[] = {420.0, 560.0, 690.0};
    for (int i = 0; i < 3; ++i) {
        window.AddPointAt(pixels[i]);
        window.SetPointWavelength(window.SelectedPoint(), nm[i]);
    }
    if (!window.Fit() || !meter.HasDark()) {
        state.SkipWithError("no fit or no dark frame");
        return;
    }
    QApplication::processEvents();

    double pathTotal = 0.0;
    long long paths = 0;
    volatile std::uint64_t sink = 0;
    bench::Paired(state,
                  [&] {
                      source->Offer(frame);
                      const QVideoFrame arrived = source->TakeFrame();
                      meter.Process(arrived);
                      window.ShowLive(meter.Profile(), QStringLiteral("kamera"), false, false);
                  },
                  {{"touch_ms",
                    [&] {
                        const live::TMappedLuma luma(frame);
                        const measure::LumaPlane& plane = luma.Plane();
                        std::uint64_t sum = 0;
                        for (int y = 0; y < plane.height; ++y) {
                            const std::uint8_t* row = plane.data + y * plane.stride;
                            sum = std::accumulate(row, row + plane.width, sum);
                        }
                        sink = sink + sum;
                    }},
                   {"map_ms", [&] { const live::TMappedLuma luma(frame); }},
                   {"path_ms", [&] {
                        const double start = bench::Now(bench::ProcessClock::Cpu);
                        meter.Process(frame);
                        pathTotal += bench::Now(bench::ProcessClock::Cpu) - start;
                        ++paths;
                    }}});
    state.counters["target"] = 1000.0 / 30.0 / 3.0;
    state.counters["met"] = state.counters["op_ms"] < 1000.0 / 30.0 / 3.0 ? 1 : 0;
    state.counters["dropped"] = static_cast<double>(source->Dropped());
    window.close();
}
BENCHMARK(BM_LiveFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
