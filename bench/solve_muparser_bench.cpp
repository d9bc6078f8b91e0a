// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The reference parser's scan of the finest preset: both sides parsed once into bytecode, then
// evaluated at each of the 20 000 003 points from -1000 by 0.0001, rounded to 10^-5 in double
// precision and compared, on one thread: no exact rounding, no progress, no stop.
void MuParserBytecodeScan(benchmark::State& state) {
    mu::Parser left;
    mu::Parser right;
    double x = 0;
    left.DefineVar("x", &x);
    left.SetExpr("x^2");
    right.SetExpr("4");
    constexpr std::int64_t Points = 20000003;
    std::vector<double> matches;
    for (auto _ : state) {
        matches.clear();
        for (std::int64_t k = 0; k < Points; ++k) {
            x = -1000 - 0.0001 + static_cast<double>(k) * 0.0001;
            if (std::nearbyint(left.Eval() * 1e5) == std::nearbyint(right.Eval() * 1e5)) {
                matches.push_back(x);
            }
        }
    }
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * Points);
}

}  // namespace

BENCHMARK(MuParserBytecodeScan)->Unit(benchmark::kMillisecond)->UseRealTime();
