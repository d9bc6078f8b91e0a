// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine_context.h"
#include "expression.h"
#include "extreme_inputs.h"
#include "substitute_unknown.h"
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

// Texts of about length characters (never more), as tsifrant-cli eval takes them: a piece
// repeated, or openings around "1" closed again, with "0" or "1" to end.
std::string Around(std::string_view opening, std::string_view closing, std::size_t length) {
    const std::size_t count = (length - 1) / (opening.size() + closing.size());
    return Repeat(opening, count) + "1" + Repeat(closing, count);
}
std::string Repeated(std::string_view piece, std::string_view last, std::size_t length) {
    return Repeat(piece, (length - last.size()) / piece.size()) + std::string(last);
}

std::string NestedBrackets(std::size_t length) {
    return Around("(", ")", length);
}
std::string NestedNegations(std::size_t length) {
    return Around("-(", ")", length);
}
std::string NestedSines(std::size_t length) {
    return Around("sin(", ")", length);
}
std::string Sum(std::size_t length) {
    return Repeated("1+", "1", length);
}
std::string Product(std::size_t length) {
    return Repeated("2*0,5*", "1", length);
}
std::string SumOfSines(std::size_t length) {
    return Repeated("2*sin(1)+", "0", length);
}
// Brackets, a power after a bracket, a negative bracket, a quotient and a function.
std::string Mixed(std::size_t length) {
    return Repeated("(1+2)^2-(3-4)*2/4+abs(-1,5)-", "0", length);
}

// Time against length: 125 KB to 1 MB, each length twice the one before, with the fitted
// growth.
void SolveLong(benchmark::State& state, std::string (*make)(std::size_t)) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const std::string text = make(length);
    Solve(state, text);
    state.SetComplexityN(state.range(0));
}

void LongLengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(125000)->Arg(250000)->Arg(500000)->Arg(1000000);
    benchmark->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK_CAPTURE(SolveLong, nested_brackets, NestedBrackets)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, nested_negations, NestedNegations)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, nested_sines, NestedSines)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, sum, Sum)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, product, Product)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, sum_of_sines, SumOfSines)->Apply(LongLengths);
BENCHMARK_CAPTURE(SolveLong, mixed, Mixed)->Apply(LongLengths);

}  // namespace
