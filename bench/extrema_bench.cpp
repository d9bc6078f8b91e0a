// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <memory>

#include "area.h"
#include "extrema.h"
#include "formula_curve.h"

namespace tsifrant {
namespace {

// The picture's x range at the start view: 400 columns of 0,4 about zero.
constexpr long double PictureFrom = -80;
constexpr long double PictureTo = 80;

const char* const ExtremaFormulas[] = {"50*sin(#)", "#^2/20-40", "#^3/1000-#", "#*exp(-#/10)"};

// The extrema as the program finds them, each turn placed by the formula's fine values, or
// (withFine false) as for a formula left to the engine, by its fifteen-digit values alone.
void FindOverThePicture(benchmark::State& state, bool withFine) {
    const char* formula = ExtremaFormulas[state.range(0)];
    const auto prepared = std::make_shared<PreparedFormula>(formula);
    const FunctionMaker f = CurveMaker(EngineContext{}, prepared);
    const FunctionMaker fine =
        withFine ? FineCurveMaker(EngineContext{}, prepared) : FunctionMaker{};
    WorkProgress progress;
    std::size_t count = 0;
    for (auto _ : state) {
        const auto found = FindExtrema(f, PictureFrom, PictureTo, progress, fine);
        count = found->size();
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::string(formula) + ": " + std::to_string(count) + " extrema");
}

void BM_ExtremaOverThePicture(benchmark::State& state) {
    FindOverThePicture(state, true);
}
void BM_ExtremaWithoutFineValues(benchmark::State& state) {
    FindOverThePicture(state, false);
}
// The places are refined on worker threads: wall time is what the user waits.
BENCHMARK(BM_ExtremaOverThePicture)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtremaWithoutFineValues)
    ->DenseRange(0, 3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

struct AreaInput {
    const char* formula;
    long double from;
    long double to;
};

const AreaInput AreaInputs[] = {
    {"sin(#)", 0, 3.14159265358979L},
    {"exp(-#^2)", -10, 10},
    {"#^2/20-40", -80, 80},
    {"1/#", 1, 2.71828182845905L},
};

void BM_AreaOfASmoothFormula(benchmark::State& state) {
    const AreaInput& input = AreaInputs[state.range(0)];
    const FunctionOfX f =
        CurveOf(EngineContext{}, std::make_shared<PreparedFormula>(input.formula));
    for (auto _ : state) {
        AreaOutcome outcome = AreaUnder(f, input.from, input.to);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetLabel(input.formula);
}
BENCHMARK(BM_AreaOfASmoothFormula)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tsifrant
