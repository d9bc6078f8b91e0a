// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: a formula built from the input's bytes is evaluated at values of "#"
// (taken from the bytes, from a scan's and a plot's grids, and extremes) in both angle modes,
// by the engine and by the prepared formula; any difference a caller could see stops the run.
// At the end it prints how many formula-value pairs it compared and how many of them the
// prepared formula computed itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "differential_pairs.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

constexpr int ValuesPerFormula = 16;

struct Counts {
    long pairs = 0;
    long computed = 0;
    ~Counts() {
        std::fprintf(stderr, "prepared formula pairs: %ld compared, %ld of them computed\n", pairs,
                     computed);
    }
};
Counts counts;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static EngineContext byEngine[] = {differential::ContextWithFunctions(Degrees),
                                       differential::ContextWithFunctions(Radians)};
    static EngineContext byPrepared[] = {differential::ContextWithFunctions(Degrees),
                                         differential::ContextWithFunctions(Radians)};
    Choices next(data, size);
    const std::string formula = differential::RandomFormula(next);
    const PreparedFormula prepared(formula);
    FormulaResult result;
    for (int v = 0; v < ValuesPerFormula; ++v) {
        const long double x = differential::RandomValue(next);
        for (int mode = 0; mode < 2; ++mode) {
            const auto expected = differential::ByEngine(byEngine[mode], formula, x);
            const auto actual = differential::ByPrepared(byPrepared[mode], prepared, x);
            if (!(actual == expected)) {
                std::fprintf(stderr, "formula «%s» at %s in mode %d\nengine:   %s\nprepared: %s\n",
                             formula.c_str(), ToNumberText(x).c_str(), mode,
                             differential::Describe(expected).c_str(),
                             differential::Describe(actual).c_str());
                std::abort();
            }
            ++counts.pairs;
            try {
                prepared.Evaluate(byPrepared[mode], x, result);
                counts.computed += result.Computed() ? 1 : 0;
            } catch (const ConversionError&) {
            } catch (const ArithmeticFault&) {
            }
        }
    }
    return 0;
}
