#include <benchmark/benchmark.h>

#include <string>

#include "engine_context.h"
#include "equation_solver.h"
#include "number_text.h"
#include "side_value.h"

namespace tsifrant {
namespace {

// The window's part of a scan at its cheapest: no events, no stop.
class SilentProgress : public ScanProgress {
  public:
    void ScanStarted() override {}
    bool StopRequested() override { return false; }
    void ShowProgress(double, std::int64_t) override {}
};

constexpr double IntervalEnd = 5000;

// A whole scan of #^2 = 4 over -5000...5000 at step 0.5 (20003 points), per point.
void BM_SolveEquationPerPoint(benchmark::State& state) {
    EngineContext engine;
    SilentProgress progress;
    const ScanSettings settings{-IntervalEnd, IntervalEnd, 0.5, 0};
    std::string answer;
    std::int64_t points = 0;
    for (auto _ : state) {
        SolveEquation(engine, "#^2", "4", settings, progress, answer);
        points += VariantCount(settings) + 2;
    }
    benchmark::DoNotOptimize(answer);
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_SolveEquationPerPoint)->Unit(benchmark::kMillisecond);

// The two evaluations of the same points alone, per point.
void BM_TwoSidesPerPoint(benchmark::State& state) {
    EngineContext engine;
    std::int64_t points = 0;
    for (auto _ : state) {
        for (double x = -IntervalEnd; x <= IntervalEnd + 1; x += 0.5) {
            const std::string unknown = BracketedNumberText(x);
            benchmark::DoNotOptimize(EvaluateSide(engine, "#^2", unknown));
            benchmark::DoNotOptimize(EvaluateSide(engine, "4", unknown));
            ++points;
        }
    }
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_TwoSidesPerPoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tsifrant
