// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <QImage>

#include "graph_list.h"
#include "plot_state.h"
#include "smooth_export.h"
#include "smooth_scene.h"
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

// The big graph's full redraw of the same twelve graphs over the page's start view, on a
// screen of 3840 × 2160 device pixels at a pixel ratio of 2: every curve sampled at each device
// column on the workers (as many as the process may use: taskset limits them), then painted in
// as many bands.
// With state.range(0) 0, only the sampling.
void SmoothRedrawTwelveGraphs(benchmark::State& state) {
    tsifrant::EngineContext engine;
    tsifrant::plot::GraphList graphs;
    for (int n = 0; n < tsifrant::plot::GraphSlots; ++n) {
        graphs.Slot(n + 1) = {tsifrant::bench::TwelveGraphs[n].ours,
                              static_cast<tsifrant::plot::ColourValue>(0x101010 * n),
                              tsifrant::Degrees};
    }
    const tsifrant::plot::SmoothScene scene = tsifrant::plot::GraphScene(
        engine, graphs, tsifrant::plot::SmoothViewOf(tsifrant::plot::PlotView{}));
    const QSize size(1920, 1080);
    const double ratio = 2;
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const bool paint = state.range(0) != 0;
    tsifrant::plot::DrawingWorkers workers;
    for (auto _ : state) {
        const auto curves = tsifrant::plot::SampleScene(scene, size, ratio, workers);
        if (paint) {
            tsifrant::plot::PaintImage(image, size, scene, *curves, &workers);
        }
        benchmark::DoNotOptimize(curves);
    }
}

}  // namespace

BENCHMARK(RedrawTwelveGraphs)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmoothRedrawTwelveGraphs)
    ->ArgName("painted")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
