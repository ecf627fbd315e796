// The comparison window "Porównanie widm", each figure beside its floor in the same iterations
// (bench/Paired.h):
//
//   BM_CompareRepaint       eight strips of iron at their full range, all stages, read again
//                           and drawn into the window's picture and shown; floor: one paint of
//                           the main window's drawing area showing iron at its full range. The
//                           aim: under 8 × the floor + 2 ms (counters target and met).
//   BM_CompareRepaintMeasured  a measured spectrum (points:N made-up samples over iron's full
//                           range) as the top strip over seven strips of iron, all read again
//                           and drawn and shown; floor: the main window's paint of iron as
//                           above. The aim: under 8 × the floor + 3 ms (counters target and met).
//   BM_ComparePointerMove   one pointer move over the stack of eight elements, in turn over lit
//                           columns of different strips: the status line's wavelength and the
//                           strip's line description; floors: a bare label given a new text, and
//                           the main window's inspector move. The aim: under 0.2 ms (met).
//                           repaint:1 also repaints the two labels at once, as BM_InspectorMove
//                           does; a real move leaves that to the next turn of the event loop.
//
// Reproduce: build-bench/bench/tarnevik_bench --benchmark_filter=BM_Compare ... (BENCHMARKS.md).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Catalogues.h"
#include "Paired.h"
#include "ProgramBench.h"
#include "RunWindows.h"
#include "measure/Spectrum.h"
#include "platform/Dialogs.h"
#include "platform/widgets/DescriptionLabel.h"
#include "ui/compare/PorownanieForm.h"
#include "ui/main/GlownaForma.h"
#include "ui/options/OpcjeForm.h"
#include "view/Comparison.h"

namespace {

// The main window showing element z at its full range, every stage ticked.
void ShowFullRange(TGlownaForma& form, int z) {
    state::TSpectrumState& s = ProgramBench::State(form);
    s.ElementNo = z;
    form.Options().SetLogAxis(false, false);
    s.SpectrumMode = true;
    ProgramBench::TickAllStages(form);
    ProgramBench::LoadElementExtent(form);
    s.ViewLo = s.FullLo;
    s.ViewHi = s.FullHi;
}

// The comparison window opened from the main window, with `elements` in its strips.
TPorownanieForm& Comparison(TGlownaForma& form, const std::vector<int>& elements) {
    if (PorownanieForm) PorownanieForm->close();
    ShowComparisonWindow(&form);
    TPorownanieForm& compare = *PorownanieForm;
    // A closed window keeps its strips: each benchmark starts afresh.
    compare.StartFromMainWindow();
    while (compare.StripCount() < static_cast<int>(elements.size())) compare.AddStrip();
    for (std::size_t i = 0; i < elements.size(); ++i)
        compare.PickElement(static_cast<int>(i), elements[i]);
    compare.ShowFullRange();
    QApplication::processEvents();
    return compare;
}

void BM_CompareRepaint(benchmark::State& state) {
    TGlownaForma& form = bench::MainWindow();
    if (!bench::UseFullCatalogue(state, form)) return;
    ShowFullRange(form, 26);
    TPorownanieForm& compare = Comparison(form, std::vector<int>(view::kMostStrips, 26));
    if (compare.View().Lo != form.SpectrumState().FullLo ||
        compare.View().Hi != form.SpectrumState().FullHi) {
        state.SkipWithError("the stack does not show iron's full range");
        return;
    }
    bench::Paired(state, [&] { compare.Repaint(); }, {{"main_paint_ms", [&] { form.Repaint(); }}});
    const double floor = state.counters["main_paint_ms"];
    state.counters["strips"] = compare.StripCount();
    state.counters["target"] = 8 * floor + 2.0;
    state.counters["met"] = state.counters["op_ms"] < 8 * floor + 2.0 ? 1 : 0;
}
BENCHMARK(BM_CompareRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// A made-up measured spectrum of `points` samples from lo to hi nm: a slowly varying ground
// with a narrow peak every 7 nm.
measure::Spectrum MadeUpSpectrum(double lo, double hi, int points) {
    measure::Spectrum spectrum;
    spectrum.unit = measure::AxisUnit::Nanometre;
    spectrum.x.reserve(static_cast<std::size_t>(points));
    spectrum.y.reserve(static_cast<std::size_t>(points));
    const double step = (hi - lo) / (points - 1);
    for (int i = 0; i < points; ++i) {
        const double x = lo + step * i;
        const double d = std::fmod(x, 7.0) - 3.5;
        spectrum.x.push_back(x);
        spectrum.y.push_back(10.0 + 5.0 * std::sin(x / 50.0) + 200.0 * std::exp(-d * d * 4.0));
    }
    return spectrum;
}

void BM_CompareRepaintMeasured(benchmark::State& state) {
    TGlownaForma& form = bench::MainWindow();
    if (!bench::UseFullCatalogue(state, form)) return;
    ShowFullRange(form, 26);
    TPorownanieForm& compare = Comparison(form, std::vector<int>(view::kMostStrips - 1, 26));
    const double lo = form.SpectrumState().FullLo;
    const double hi = form.SpectrumState().FullHi;
    compare.SetMeasuredStrip(QStringLiteral("widmo.csv"),
                             MadeUpSpectrum(lo, hi, static_cast<int>(state.range(0))));
    compare.ShowFullRange();
    QApplication::processEvents();
    if (!compare.MeasuredStrip() || compare.StackStripCount() != view::kMostStrips ||
        compare.View().Lo != lo || compare.View().Hi != hi) {
        state.SkipWithError("the stack does not show the measured strip over iron's full range");
        return;
    }
    bench::Paired(state, [&] { compare.Repaint(); }, {{"main_paint_ms", [&] { form.Repaint(); }}});
    const double floor = state.counters["main_paint_ms"];
    state.counters["strips"] = compare.StackStripCount();
    state.counters["target"] = 8 * floor + 3.0;
    state.counters["met"] = state.counters["op_ms"] < 8 * floor + 3.0 ? 1 : 0;
}
BENCHMARK(BM_CompareRepaintMeasured)
    ->ArgName("points")
    ->Arg(4000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ComparePointerMove(benchmark::State& state) {
    TGlownaForma& form = bench::MainWindow();
    if (!bench::UseFullCatalogue(state, form)) return;
    const bool repaint = state.range(0) != 0;
    ShowFullRange(form, 26);
    ProgramBench::State(form).ViewLo = 380.0;
    ProgramBench::State(form).ViewHi = 780.0;
    form.Repaint();
    TPorownanieForm& compare = Comparison(form, {1, 2, 10, 11, 80, 26, 3, 19});
    compare.ShowVisibleBand();

    // Lit columns of every strip, taken in turn strip by strip, so that each move describes
    // another line of another element.
    const view::TStackLayout stack = compare.Layout();
    std::vector<std::pair<int, int>> points;
    for (int x = 1; x < view::TStackLayout::kWidth; ++x) {
        for (int i = 0; i < compare.StripCount(); ++i) {
            if (compare.Strip(i).Columns[static_cast<std::size_t>(x)].Count > 0) {
                const render::TBand band = stack.StripBand(i);
                points.emplace_back(x, (band.Top + band.Bottom) / 2);
            }
        }
    }
    std::vector<int> mainLit;
    for (int x = 1; x < form.ClientWidth(); ++x)
        if (form.SpectrumState().Columns[static_cast<std::size_t>(x)].Count > 0)
            mainLit.push_back(x);
    if (points.size() < 2 || mainLit.size() < 2) {
        state.SkipWithError("no lines to point at");
        return;
    }
    static QLabel* bare = [] {
        auto* label = new QLabel;
        label->setFixedSize(250, 110);
        label->setWordWrap(true);
        label->show();
        QApplication::processEvents();
        return label;
    }();
    std::size_t next = 0, nextMain = 0;
    int flip = 0;
    bench::Paired(state,
                  [&] {
                      const auto& [x, y] = points[next++ % points.size()];
                      compare.StackMouseMove(x, y);
                      if (repaint) {
                          compare.StatusLine->repaint();
                          compare.OpisLabel->repaint();
                      }
                  },
                  {{"label_ms",
                    [&] {
                        bare->setText((flip++ & 1) ? QStringLiteral("Linia 1: 438.35 nm")
                                                   : QStringLiteral("Linia 2: 440.48 nm"));
                        if (repaint) bare->repaint();
                    }},
                   {"main_move_ms", [&] {
                        ProgramBench::PointAt(form, mainLit[nextMain++ % mainLit.size()], repaint);
                    }}});
    state.counters["target"] = 0.2;
    state.counters["met"] = state.counters["op_ms"] < 0.2 ? 1 : 0;
}
BENCHMARK(BM_ComparePointerMove)
    ->ArgName("repaint")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
