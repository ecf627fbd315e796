#pragma once

#include <benchmark/benchmark.h>

class QApplication;
class TGlownaForma;

// The program's windows of a benchmark run, made once and shared by the benchmarks that time
// windows.
namespace bench {

// The run's application, on the offscreen platform unless QT_QPA_PLATFORM names another.
QApplication& Application();

// The main window and the options dialog: the ones another benchmark made, or made here once,
// shown; beeps, boxes (answered OK) and the program's end are kept from stopping the run.
TGlownaForma& MainWindow();

// Scans the whole line list's catalogue in its folder; false, with the benchmark skipped and
// saying why, when there is none or the scan fails.
bool UseFullCatalogue(benchmark::State& state, TGlownaForma& form);

}  // namespace bench
