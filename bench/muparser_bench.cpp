#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

#include "fresh_texts.h"

namespace {

// The reference parser on the same fresh texts: a new expression parsed and evaluated per call.
void MuParser(benchmark::State& state, const char* formula) {
    mu::Parser parser;
    const auto texts = tsifrant::bench::FreshTexts(formula, '.');
    std::size_t n = 0;
    for (auto _ : state) {
        parser.SetExpr(texts[n++ & 1023]);
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(MuParser, polynomial, "(#)^2+3*(#)-1");
BENCHMARK_CAPTURE(MuParser, nested_brackets, "(((#+2)*3-4)/5)^2");
BENCHMARK_CAPTURE(MuParser, functions, "sin(#)^2+cos(#)^2-abs(-#)*sqrt(2)/exp(0.5)+ln(10)");
