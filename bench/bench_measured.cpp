// The measured-spectrum window "Widmo zmierzone", its figure beside a floor in the same
// iterations (bench/Paired.h):
//
//   BM_MeasuredPointChange  a 4,000-point profile with three calibration points; one point moved
//                           to another position and back in turns: the fit made again, the
//                           table, the fit's text and the profile's picture with its scale drawn
//                           and shown. Floor: one paint of the main window's drawing area (the
//                           rainbow, which reads no records). The aim: under one frame at
//                           60 frames a second, 16.7 ms (counters target and met).
//
// Reproduce: build-bench/bench/tarnevik_bench --benchmark_filter=BM_Measured ... (BENCHMARKS.md).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>

#include "Catalogues.h"
#include "Paired.h"
#include "RunWindows.h"
#include "platform/Dialogs.h"
#include "ui/main/GlownaForma.h"
#include "ui/measure/WidmoZmierzoneForm.h"

namespace {

// A lamp on 4,000 pixels: a few dozen lines on a slow ground.
std::string LampText() {
    std::string text = "px;counts\n";
    for (int p = 0; p < 4000; ++p) {
        double value = 50.0 + 0.01 * p;
        for (int k = 0; k < 40; ++k) {
            const double d = (p - (50.0 + k * 97.3)) / 2.5;
            value += (200.0 + 37.0 * (k % 7)) * std::exp(-0.5 * d * d);
        }
        text += std::to_string(p) + ";" + std::to_string(value) + "\n";
    }
    return text;
}

void BM_MeasuredPointChange(benchmark::State& state) {
    TGlownaForma& form = bench::MainWindow();
    // The reference lines are read from the catalogue when the window is made.
    if (!bench::UseFullCatalogue(state, form)) return;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lampa.csv"));
    {
        QFile file(path);
        const std::string text = LampText();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size())) {
            state.SkipWithError("the profile could not be written");
            return;
        }
    }
    ShowMeasuredWindow(form.WindowContext());
    TWidmoZmierzoneForm& window = *WidmoZmierzoneForm;
    if (!window.OpenFile(path) || window.Profile().Size() != 4000) {
        state.SkipWithError("the profile did not open");
        return;
    }
    const double pixels[] = {50.0 + 3 * 97.3, 50.0 + 20 * 97.3, 50.0 + 35 * 97.3};
    const double nm[] = {420.0, 560.0, 690.0};
    for (int i = 0; i < 3; ++i) {
        window.AddPointAt(pixels[i]);
        window.SetPointWavelength(i, nm[i]);
    }
    if (!window.Fit()) {
        state.SkipWithError("no fit");
        return;
    }
    QApplication::processEvents();
    bool there = false;
    bench::Paired(state,
                  [&] {
                      there = !there;
                      window.MovePoint(1, there ? pixels[1] + 3.0 : pixels[1]);
                  },
                  {{"main_paint_ms", [&] { form.Repaint(); }}});
    state.counters["points"] = static_cast<double>(window.Profile().Size());
    state.counters["target"] = 1000.0 / 60.0;
    state.counters["met"] = state.counters["op_ms"] < 1000.0 / 60.0 ? 1 : 0;
    window.close();
}
BENCHMARK(BM_MeasuredPointChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
