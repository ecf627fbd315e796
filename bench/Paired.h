#pragma once

// Timing an operation beside its floor, in the same iterations: each iteration runs the floors
// and the operation once, in turns, so that the load of the machine falls on both alike. The
// benchmark's own time is the operation's; the counters give each floor in milliseconds and the
// ratio of the operation to the first floor. Run with repetitions and read the medians.
//
// Time is the process's CPU time (user and system, all threads): on a machine shared with other
// work the wall clock mostly measures the others. Start-up, timed in a child process, passes its
// own clock (ProcessClock::Wall).

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Floor {
    std::string name;  // counter name, e.g. "reads_ms"
    std::function<void()> run;
};

enum class ProcessClock { Cpu, Wall };

inline double Now(ProcessClock clock) {
    timespec t{};
    ::clock_gettime(clock == ProcessClock::Cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// `after` runs untimed after each operation (to undo a zoom, say).
inline void Paired(benchmark::State& state, const std::function<void()>& operation,
                   const std::vector<Floor>& floors, const std::function<void()>& after = {},
                   ProcessClock clock = ProcessClock::Cpu) {
    std::vector<double> floorTotals(floors.size(), 0.0);
    double total = 0.0;
    std::size_t turn = 0;
    for (auto _ : state) {
        double took = 0.0;
        const auto timeOperation = [&] {
            const double start = Now(clock);
            operation();
            took = Now(clock) - start;
        };
        // Every other iteration the operation goes first, so neither side always finds the
        // caches as the other left them.
        if (turn++ % 2 == 0) timeOperation();
        for (std::size_t i = 0; i < floors.size(); ++i) {
            const double start = Now(clock);
            floors[i].run();
            floorTotals[i] += Now(clock) - start;
        }
        if (turn % 2 == 0) timeOperation();
        total += took;
        state.SetIterationTime(took);
        if (after) {
            state.PauseTiming();
            after();
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < floors.size(); ++i)
        state.counters[floors[i].name] = floorTotals[i] / n * 1e3;
    state.counters["op_ms"] = total / n * 1e3;
    if (!floors.empty() && floorTotals[0] > 0.0) state.counters["ratio"] = total / floorTotals[0];
}

}  // namespace bench
