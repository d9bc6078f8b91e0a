// SPDX-License-Identifier: GPL-3.0-or-later
// The marks of «Большой график» (the traced graph's crossings and extrema): what finding them
// costs, and what a rest of the view costs the window's own thread now that a thread of their
// own finds them, for «sin(#)» alone and for the twelve-graph set, 1600 and 2560 pixels wide.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>
#include <ctime>

#include "big_graph_canvas.h"
#include "engine_context.h"
#include "graph_list.h"
#include "graph_marks.h"
#include "twelve_graphs.h"

namespace tsifrant {

namespace {

// A tenth of a unit a pixel about the origin, 900 pixels high.
constexpr int Height = 900;
constexpr long double UnitsPerPixel = 0.1L;

plot::GraphList Graphs(int count) {
    plot::GraphList graphs;
    if (count == 1) {
        graphs.Slot(1) = {"sin(#)", plot::Black, Degrees};
        return graphs;
    }
    for (int slot = 1; slot <= count; ++slot) {
        graphs.Slot(slot) = {bench::TwelveGraphs[slot - 1].ours, plot::Black, Degrees};
    }
    return graphs;
}

plot::SmoothView ViewOf(int width, long double shift) {
    const long double half = width * UnitsPerPixel / 2;
    return {shift - half, shift + half, -Height * UnitsPerPixel / 2, Height * UnitsPerPixel / 2};
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The marks of the first graph found on the calling thread, as the window once found them on
// its own thread 150 ms after each rest.
void MarksFound(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    const plot::GraphList graphs = Graphs(count);
    const plot::SmoothView view = ViewOf(width, 0);
    plot::MarksAsked asked{EngineContext{},
                           graphs.Slots[0],
                           {},
                           {view.XFrom, view.XTo},
                           width * plot::RefinementPointsPerColumn};
    for (int slot = 2; slot <= count; ++slot) {
        asked.Others.push_back(graphs.Slots[slot - 1]);
    }
    WorkProgress quiet;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plot::FindGraphMarks(asked, quiet));
    }
}

// The window's thread per rest: the view moved by a pixel, then everything the window's thread
// does until the marks of the new view are shown (the wait of 150 ms is idle, not counted).
void CanvasRest(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1));
    EngineContext engine;
    const plot::GraphList graphs = Graphs(count);
    BigGraphCanvas canvas(engine, graphs);
    canvas.resize(width, Height);
    canvas.show();
    canvas.SetView(ViewOf(width, 0));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &tab);
    QEventLoop loop;
    QObject::connect(&canvas, &BigGraphCanvas::MarksChanged, &loop, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::seconds(60), &loop, &QEventLoop::quit);
    loop.exec();
    double wall = 0;
    int rests = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const double before = ThreadSeconds();
        canvas.SetView(ViewOf(width, (++rests % 2) * UnitsPerPixel));
        loop.exec();
        state.SetIterationTime(ThreadSeconds() - before);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / rests);
}

}  // namespace

BENCHMARK(MarksFound)
    ->ArgsProduct({{1, 12}, {1600, 2560}})
    ->ArgNames({"graphs", "width"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(CanvasRest)
    ->ArgsProduct({{1, 12}, {1600, 2560}})
    ->ArgNames({"graphs", "width"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

}  // namespace tsifrant

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
