#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine_context.h"
#include "expression.h"
#include "number_text.h"

namespace {

// Fresh texts: the formula with 1024 different 15-digit values put in for the unknown.
std::vector<std::string> FreshTexts(const char* formula) {
    std::vector<std::string> texts;
    for (int n = 0; n < 1024; ++n) {
        texts.push_back(tsifrant::SubstituteUnknown(formula, 1.25L + n * 0.000123456789012L));
    }
    return texts;
}

void Evaluate(benchmark::State& state, const char* formula, int angleMode) {
    tsifrant::EngineContext context;
    context.AngleMode = angleMode;
    const auto texts = FreshTexts(formula);
    std::size_t n = 0;
    for (auto _ : state) {
        const std::string& text = texts[n++ & 1023];
        benchmark::DoNotOptimize(
            tsifrant::EvaluateExpression(context, tsifrant::PrepareExpression(text)));
    }
    state.SetItemsProcessed(state.iterations());
}

void ToText(benchmark::State& state) {
    long double x = 1.2345678901234567L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tsifrant::ToNumberText(x));
        x *= 1.0000001L;
    }
}

void ReadText(benchmark::State& state) {
    const std::string text = "1,23456789012346E-7";
    for (auto _ : state) {
        benchmark::DoNotOptimize(tsifrant::ReadNumber(text));
    }
}

}  // namespace

BENCHMARK_CAPTURE(Evaluate, polynomial, "#^2+3*#-1", tsifrant::Radians);
BENCHMARK_CAPTURE(Evaluate, nested_brackets, "(((#+2)*3-4)/5)^2", tsifrant::Radians);
BENCHMARK_CAPTURE(Evaluate, functions, "sin(#)^2+cos(#)^2-abs(-#)*sqr(2)/exp(0,5)+lns(10)",
                  tsifrant::Radians);
BENCHMARK(ToText);
BENCHMARK(ReadText);
