// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "graph_list.h"
#include "plot_state.h"
#include "trace.h"
#include "twelve_graphs.h"

namespace {

// A full redraw of twelve graphs: 12 × 401 fresh texts evaluated and traced into the raster,
// without letting events run.
void RedrawTwelveGraphs(benchmark::State& state) {
    tsifrant::EngineContext engine;
    engine.AngleMode = tsifrant::Radians;
    tsifrant::plot::PlotState plot;
    for (int n = 0; n < tsifrant::plot::GraphSlots; ++n) {
        // Slots are numbered from 1 but the array from 0, so slot 1 takes TwelveGraphs[0].
        // GraphSlots must not exceed the array's twelve entries.
        plot.Graphs.Slot(n + 1).FormulaText = tsifrant::bench::TwelveGraphs[n].ours;
    }
    tsifrant::plot::CountGraphs(plot);
    tsifrant::plot::PlotSession session{engine, plot, {}, {}};
    for (auto _ : state) {
        plot.Gauge = 0;
        tsifrant::plot::RedrawGraphs(session);
    }
    // One item is one column of one graph, 12 × 401 = 4812 per redraw, the same unit as the
    // reference parser's benchmark.
    state.SetItemsProcessed(state.iterations() * 12 * 401);
}

}  // namespace

BENCHMARK(RedrawTwelveGraphs)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Must precede the QGuiApplication, which picks its platform plugin when constructed;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
