// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cstdio>
#include <string>
#include <vector>

#include "twelve_graphs.h"

namespace {

// The reference parser on the texts of the same redraw: each of the twelve formulas with the
// x value of each of the 401 columns put in (start view), parsed and evaluated afresh.
void MuParserTwelveGraphs(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const auto& formula : tsifrant::bench::TwelveGraphs) {
        for (int i = -200; i <= 200; ++i) {
            char x[32];
            std::snprintf(x, sizeof x, "(%.2f)", i * 0.4);
            std::string text;
            for (const char* c = formula.reference; *c != 0; ++c) {
                text += *c == '#' ? std::string(x) : std::string(1, *c);
            }
            texts.push_back(text);
        }
    }
    mu::Parser parser;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            parser.SetExpr(text);
            try {
                benchmark::DoNotOptimize(parser.Eval());
            } catch (const mu::Parser::exception_type&) {
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}

}  // namespace

BENCHMARK(MuParserTwelveGraphs)->Unit(benchmark::kMicrosecond);
