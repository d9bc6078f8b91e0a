#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "engine_context.h"
#include "expression.h"

namespace {

// The most characters the expression field takes.
constexpr std::size_t FieldLimit = 32767;

std::string Repeat(std::string_view piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t k = 0; k < count; ++k) {
        text += piece;
    }
    return text;
}

// count openings around «1+0+0…», filled so that the whole text is exactly FieldLimit long.
std::string Nested(std::string_view opening, std::string_view closing, std::size_t count) {
    const std::size_t shell = count * (opening.size() + closing.size());
    return Repeat(opening, count) + "1" + Repeat("+0", (FieldLimit - shell) / 2) +
           Repeat(closing, count);
}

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
