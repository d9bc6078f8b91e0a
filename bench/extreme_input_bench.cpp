// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine_context.h"
#include "expression.h"
#include "extreme_inputs.h"
#include "substitution.h"

namespace {

using tsifrant::FieldLimit;
using tsifrant::Nested;
using tsifrant::Repeat;

// Solves a text as the expression page does; a failure that abandons the solve is an outcome
// like any other here.
void Solve(benchmark::State& state, const std::string& text) {
    tsifrant::EngineContext context;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(tsifrant::SolveExpression(context, text));
        } catch (const std::runtime_error& failure) {
            benchmark::DoNotOptimize(failure.what());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(Solve, long_sum, "1" + Repeat("+1", FieldLimit / 2))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, deep_brackets, Nested("(", ")", 16000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, deep_negations, Nested("-(", ")", 10922))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, only_blanks, std::string(FieldLimit, ' '))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, brackets_after_brackets, "2" + Repeat("(3)", FieldLimit / 3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, deep_sines, Nested("sin(", ")", 5000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, long_sum_of_the_unknown,
                  tsifrant::SubstituteUnknown("#" + Repeat("+#", FieldLimit / 2),
                                              -1.23456789012346L))
    ->Unit(benchmark::kMillisecond);

}  // namespace
