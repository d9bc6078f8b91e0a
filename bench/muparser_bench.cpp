// SPDX-License-Identifier: GPL-3.0-or-later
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

// The reference parser's evaluation alone: the formula parsed once into its bytecode with a
// variable for "#", then evaluated at the same 1024 values in turn.
void MuParserBytecode(benchmark::State& state, const char* formula) {
    mu::Parser parser;
    double x = 0;
    parser.DefineVar("x", &x);
    std::string text(formula);
    for (char& c : text) {
        c = c == '#' ? 'x' : c;
    }
    parser.SetExpr(text);
    std::size_t n = 0;
    for (auto _ : state) {
        x = static_cast<double>(tsifrant::bench::FreshValue(n++ & 1023));
        benchmark::DoNotOptimize(parser.Eval());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(MuParserBytecode, polynomial, "(#)^2+3*(#)-1");
BENCHMARK_CAPTURE(MuParser, polynomial, "(#)^2+3*(#)-1");
BENCHMARK_CAPTURE(MuParser, nested_brackets, "(((#+2)*3-4)/5)^2");
BENCHMARK_CAPTURE(MuParser, functions, "sin(#)^2+cos(#)^2-abs(-#)*sqrt(2)/exp(0.5)+ln(10)");
