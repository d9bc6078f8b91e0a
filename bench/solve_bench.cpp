// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <string>

#include "engine_context.h"
#include "equation_solver.h"
#include "number_text.h"
#include "scan_grid.h"
#include "scan_refinement.h"
#include "scan_texts.h"
#include "side_value.h"

namespace tsifrant {
namespace {

// The window's part of a scan at its cheapest: no events, no stop.
class SilentProgress : public WorkProgress {};

// The finest preset's step over a tenth of its interval: 200 003 points, rounded to 10^-5.
const ScanSettings Grid{-100, 100, 0.001, 100000};
// The finest preset: 20 000 001 points.
const ScanSettings FinestGrid{-1000, 1000, 0.0001, 100000};

// The scan as it ran before formulas were prepared: one thread, every point's formula text
// evaluated by the engine.
void TextEngineScan(benchmark::State& state, const char* left, const char* right) {
    EngineContext engine;
    SilentProgress progress;
    std::string answer;
    for (auto _ : state) {
        answer.clear();
        const std::int64_t count = VariantCount(Grid);
        double x = Grid.ScanMin;
        for (std::int64_t k = 0; k < count; ++k) {
            const std::string unknown = BracketedNumberText(x);
            const Outcome l = EvaluateSide(engine, left, unknown);
            const Outcome r = l.IsRefused() ? l : EvaluateSide(engine, right, unknown);
            if (!r.IsRefused() && SidesMatch(l.Text(), r.Text(), Grid.RoundingFactor)) {
                answer += "  " + ToNumberText(x);
            }
            progress.Proceed();
            if (k + 1 < count) {
                x = NextPoint(x, Grid.ScanStep);
            }
            progress.Report({k + 1, count - 1 - k, x});
        }
    }
    benchmark::DoNotOptimize(answer);
    state.SetItemsProcessed(state.iterations() * (VariantCount(Grid)));
}

// The same scan as the solver runs it now: prepared formulas, points tested on every core.
void PreparedScan(benchmark::State& state, const char* left, const char* right) {
    EngineContext engine;
    SilentProgress progress;
    std::string answer;
    for (auto _ : state) {
        SolveEquation(engine, left, right, Grid, progress, answer);
    }
    benchmark::DoNotOptimize(answer);
    state.SetItemsProcessed(state.iterations() * (VariantCount(Grid)));
}

// The finest preset's scan, rounded to 10^-5, with "без" and with the root places collected as
// the window collects them.
void FinestScan(benchmark::State& state, std::int32_t roundingFactor, bool forRoots) {
    EngineContext engine;
    SilentProgress progress;
    ScanSettings settings = FinestGrid;
    settings.RoundingFactor = roundingFactor;
    std::string answer;
    for (auto _ : state) {
        RootCandidates candidates;
        SolveEquation(engine, "#^2", "4", settings, progress, answer,
                      forRoots ? &candidates : nullptr);
        benchmark::DoNotOptimize(candidates);
    }
    benchmark::DoNotOptimize(answer);
    state.SetItemsProcessed(state.iterations() * (VariantCount(settings)));
}

// 200 001 points over which sin(x) = 0,3 has 100 roots, in radians.
const ScanSettings HundredRoots{0, 314, 0.00157, 0};

class QuietRefinement : public WorkProgress {};

// The scan alone, as the window runs it without refinement.
void HundredRootsScan(benchmark::State& state) {
    EngineContext engine;
    engine.AngleMode = Radians;
    SilentProgress progress;
    std::string answer;
    for (auto _ : state) {
        SolveEquation(engine, "sin(#)", "0,3", HundredRoots, progress, answer);
    }
    state.SetItemsProcessed(state.iterations() * (VariantCount(HundredRoots)));
}

// The scan collecting the places where roots may lie.
void HundredRootsScanForRoots(benchmark::State& state) {
    EngineContext engine;
    engine.AngleMode = Radians;
    SilentProgress progress;
    std::string answer;
    for (auto _ : state) {
        RootCandidates candidates;
        SolveEquation(engine, "sin(#)", "0,3", HundredRoots, progress, answer, &candidates);
        benchmark::DoNotOptimize(candidates);
    }
    state.SetItemsProcessed(state.iterations() * (VariantCount(HundredRoots)));
}

// The refinement of those places to fifteen digits, after the scan: less than the scan itself.
void HundredRootsRefinement(benchmark::State& state) {
    EngineContext engine;
    engine.AngleMode = Radians;
    SilentProgress progress;
    std::string answer;
    RootCandidates candidates;
    SolveEquation(engine, "sin(#)", "0,3", HundredRoots, progress, answer, &candidates);
    QuietRefinement quiet;
    std::size_t roots = 0;
    for (auto _ : state) {
        roots = RefineEquationRoots(engine, "sin(#)", "0,3", candidates, quiet).size();
    }
    state.counters["roots"] = static_cast<double>(roots);
}

}  // namespace

BENCHMARK_CAPTURE(FinestScan, rounded, 100000, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FinestScan, texts, 0, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(FinestScan, rounded_roots, 100000, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(HundredRootsScan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HundredRootsScanForRoots)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HundredRootsRefinement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TextEngineScan, square, "#^2", "4")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PreparedScan, square, "#^2", "4")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TextEngineScan, functions, "sin(#)^2+cos(#)", "1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(PreparedScan, functions, "sin(#)^2+cos(#)", "1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace tsifrant
