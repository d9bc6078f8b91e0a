// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: a formula built from the input's bytes is evaluated at values of "#"
// (taken from the bytes, from a scan's and a plot's grids, and extremes) in both angle modes,
// by the engine and by the prepared formula; any difference a caller could see stops the run.
// Every other input builds a formula calling the user functions of one of the call tables,
// prepared with that table. At the end it prints how many formula-value pairs it compared and
// how many of them the prepared formula computed itself, and how many of those called. Its fine
// value at each pair, where it gives one, must be finite and come without an exception.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "differential_pairs.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

constexpr int ValuesPerFormula = 16;

struct Counts {
    long pairs = 0;
    long computed = 0;
    long callPairs = 0;
    long callsComputed = 0;
    long fine = 0;
    ~Counts() {
        std::fprintf(
            stderr,
            "prepared formula pairs: %ld compared, %ld of them computed; with calls of "
            "user functions (formulas for the call tables): %ld compared, %ld of them computed; "
            "%ld fine values\n",
            pairs, computed, callPairs, callsComputed, fine);
    }
};
Counts counts;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static EngineContext byEngine[] = {differential::ContextWithFunctions(Degrees),
                                       differential::ContextWithFunctions(Radians)};
    static EngineContext byPrepared[] = {differential::ContextWithFunctions(Degrees),
                                         differential::ContextWithFunctions(Radians)};
    static const auto callContexts = [] {
        std::vector<std::array<EngineContext, 2>> contexts;
        for (int table = 0; table < differential::CallTableCount; ++table) {
            contexts.push_back({differential::ContextWithCalls(Degrees, table),
                                differential::ContextWithCalls(Radians, table)});
        }
        return contexts;
    }();
    static auto callEngines = callContexts;
    static auto callPrepared = callContexts;
    Choices next(data, size);
    const bool calls = next() % 2 == 0;
    const std::uint32_t table = next() % differential::CallTableCount;
    EngineContext* engines = calls ? callEngines[table].data() : byEngine;
    EngineContext* preparedContexts = calls ? callPrepared[table].data() : byPrepared;
    const std::string formula =
        calls ? differential::RandomCallFormula(next) : differential::RandomFormula(next);
    const PreparedFormula prepared =
        calls ? PreparedFormula(formula, callContexts[table][0].Functions)
              : PreparedFormula(formula);
    FormulaResult result;
    for (int v = 0; v < ValuesPerFormula; ++v) {
        const long double x = differential::RandomValue(next);
        for (int mode = 0; mode < 2; ++mode) {
            const std::string difference = differential::PreparedDifference(
                engines[mode], preparedContexts[mode], formula, prepared, x);
            if (!difference.empty()) {
                std::fprintf(stderr, "%s\nin mode %d\n", difference.c_str(), mode);
                std::abort();
            }
            ++counts.pairs;
            counts.callPairs += calls ? 1 : 0;
            if (const std::optional<long double> fine =
                    prepared.FineValue(preparedContexts[mode], x)) {
                if (!std::isfinite(*fine)) {
                    std::fprintf(stderr, "fine value not finite: %s at %Lg in mode %d\n",
                                 formula.c_str(), x, mode);
                    std::abort();
                }
                ++counts.fine;
            }
            try {
                prepared.Evaluate(preparedContexts[mode], x, result);
                counts.computed += result.Computed() ? 1 : 0;
                counts.callsComputed += calls && result.Computed() ? 1 : 0;
            } catch (const ConversionError&) {
            } catch (const ArithmeticFault&) {
            }
        }
    }
    return 0;
}
