// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bracket_evaluator.h"
#include "engine_context.h"
#include "fresh_texts.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "substitution.h"
#include "text_round_trip.h"

namespace {

// Times evaluating a formula from its text, evaluating one prepared beforehand, writing numbers as
// text and reading them back, with snprintf and strtold as yardsticks for the conversions. Inputs
// come from rings of 1024 values: the mask 1023 wraps the running index (1024 & 1023 is 0), which
// works only while the size is that power of two. Tables and formulas are built before the state
// loop, so their cost stays out of the time. The registrations at the end pair functions over
// equal formulas or value ranges, so that their rows can be compared.
void Evaluate(benchmark::State& state, const char* formula, tsifrant::AngleUnit angleMode) {
    tsifrant::EngineContext context;
    context.AngleMode = angleMode;
    const auto texts = tsifrant::bench::FreshTexts(formula, ',');
    std::size_t n = 0;
    // Read after the texts are built, so that their allocations don't count towards the
    // evaluations.
    const long before = tsifrant::bench::Allocations();
    for (auto _ : state) {
        const std::string& text = texts[n++ & 1023];
        benchmark::DoNotOptimize(
            tsifrant::EvaluateExpression(context, tsifrant::NormalizeExpressionText(text)));
    }
    state.counters["allocs/eval"] = static_cast<double>(tsifrant::bench::Allocations() - before) /
                                    static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// 1024 values with 15 or more significant digits; "moderate" ones as plotted columns and
// scanned points produce them (magnitudes 1E-8 to 1E8), "wide" ones over 1E-30 to 1E30.
std::vector<long double> Values(long double limit) {
    std::vector<long double> values;
    long double x = 1.2345678901234567L;
    for (int n = 0; n < 1024; ++n) {
        // Stored before the next step, so no value exceeds the limit; the factor -1.37 alternates
        // the signs and changes the digits at each step.
        values.push_back(x);
        x *= -1.37L;
        if (x > limit || x < -limit) {
            // With limit 1e8, an x just past 1e8 is divided by 1e16 and goes on from just above
            // 1e-8, sign kept. A climb through those 16 decades takes about 117 steps, so 1024
            // values sweep the range more than eight times.
            x /= limit * limit;  // back to the low end of the magnitudes
        }
    }
    return values;
}
constexpr long double Moderate = 1e8L;
constexpr long double Wide = 1e30L;

void ToNumberText(benchmark::State& state, long double limit) {
    const auto values = Values(limit);
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tsifrant::ToNumberText(values[n++ & 1023]));
    }
}

// The C library's way to the same text: 18 digits by snprintf, then the 15-digit rounding.
void LibraryNumberText(benchmark::State& state, long double limit) {
    const auto values = Values(limit);
    std::size_t n = 0;
    for (auto _ : state) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", values[n++ & 1023]);
        const bool up = buffer[17] >= '5';
        benchmark::DoNotOptimize(up);
        // Makes the whole text count as used, so the compiler can't drop the formatting.
        benchmark::DoNotOptimize(buffer);
    }
}

// Writes the values with the engine's own ToNumberText, so both readers get the same digits and
// differ only in the decimal separator.
std::vector<std::string> Texts(char separator, long double limit) {
    std::vector<std::string> texts;
    for (const long double x : Values(limit)) {
        std::string text = tsifrant::ToNumberText(x);
        for (char& c : text) {
            // strtold in the default "C" locale stops at a comma and would read only the whole
            // part, hence the point for it; for the engine's reader the swap changes nothing.
            if (c == ',') {
                c = separator;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

void ReadNumber(benchmark::State& state, long double limit) {
    const auto texts = Texts(',', limit);
    std::size_t n = 0;
    for (auto _ : state) {
        // The qualification is needed: a bare ReadNumber here would name this benchmark function.
        benchmark::DoNotOptimize(tsifrant::ReadNumber(texts[n++ & 1023]));
    }
}

void LibraryReadNumber(benchmark::State& state, long double limit) {
    const auto texts = Texts('.', limit);
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[n++ & 1023].c_str(), nullptr));
    }
}

// A prepared formula evaluated at the 1024 values of the fresh texts in turn.
void EvaluateInTurn(benchmark::State& state, tsifrant::EngineContext& context,
                    const tsifrant::PreparedFormula& prepared) {
    // One result object serves all iterations, so its construction isn't timed.
    tsifrant::FormulaResult result;
    std::size_t n = 0;
    for (auto _ : state) {
        prepared.Evaluate(context, tsifrant::bench::FreshValue(n++ & 1023), result);
        benchmark::DoNotOptimize(result.Number());
    }
    // Tells of the last evaluation only: 1 if it was computed, otherwise 0.
    state.counters["computed"] = result.Computed() ? 1 : 0;
    state.SetItemsProcessed(state.iterations());
}

// A formula prepared once, evaluated at the 1024 values of the fresh texts in turn.
void Prepared(benchmark::State& state, const char* formula) {
    tsifrant::EngineContext context;
    context.AngleMode = tsifrant::Radians;
    // The temporary formula lives until the call returns, so the reference stays valid throughout
    // the loop, and preparing it isn't timed.
    EvaluateInTurn(state, context, tsifrant::PreparedFormula(formula));
}

// A formula calling the user function f(x) = x^2+1, prepared with the function table, and
// without it: the engine's text then evaluates the formula and the function's body.
void PreparedCall(benchmark::State& state, const char* formula, bool withTable) {
    tsifrant::EngineContext context;
    context.AngleMode = tsifrant::Radians;
    // The entry is filled before the table goes to the constructor below. At # = 1.25, f gives
    // 2.5625, so "f(#)*2-#" comes to 3.875.
    tsifrant::OperatorEntry& entry = context.Functions.Entries[0];
    entry.Name = "f";
    entry.Formula = "#^2+1";
    entry.RangeKind = tsifrant::Interval;
    // Wide enough for every argument used here: the fresh values run from 1.25 to about 1.376.
    entry.LowerLimit = -1e300;
    entry.UpperLimit = 1e300;
    const tsifrant::PreparedFormula prepared =
        withTable ? tsifrant::PreparedFormula(formula, context.Functions)
                  : tsifrant::PreparedFormula(formula);
    EvaluateInTurn(state, context, prepared);
}

// What an intermediate result is worth once written into the text and read back: the fast
// routine, and the two conversions.
void TextRoundTrip(benchmark::State& state, long double limit) {
    const auto values = Values(limit);
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tsifrant::TextRoundTrip(values[n++ & 1023]));
    }
}

void WrittenAndRead(benchmark::State& state, long double limit) {
    const auto values = Values(limit);
    std::size_t n = 0;
    for (auto _ : state) {
        // Same values in the same order as TextRoundTrip, so the two times compare directly.
        benchmark::DoNotOptimize(tsifrant::ReadNumber(tsifrant::ToNumberText(values[n++ & 1023])));
    }
}

}  // namespace

BENCHMARK_CAPTURE(Prepared, polynomial, "(#)^2+3*(#)-1");
BENCHMARK_CAPTURE(Prepared, nested_brackets, "(((#+2)*3-4)/5)^2");
BENCHMARK_CAPTURE(Prepared, functions, "sin(#)^2+cos(#)^2-abs(-#)*sqr(2)/exp(0,5)+lns(10)");
// Differs from the previous formula only in abs(#) for abs(-#): the value is the same, and the gap
// in time is the price of the sign.
BENCHMARK_CAPTURE(Prepared, functions_without_sign,
                  "sin(#)^2+cos(#)^2-abs(#)*sqr(2)/exp(0,5)+lns(10)");
BENCHMARK_CAPTURE(Prepared, squares, "sin(#)^2+cos(#)");
BENCHMARK_CAPTURE(Prepared, squares_with_leading_minus, "-sin(#)^2+cos(#)");
BENCHMARK_CAPTURE(Prepared, squares_with_signs_after_sums, "1--sin(#)^2+-cos(#)");
BENCHMARK_CAPTURE(Prepared, brackets_inside_chains, "2^sin(#)^2+#^#^2");
BENCHMARK_CAPTURE(Prepared, sign_after_operator, "2*+#-+(#)^2");
BENCHMARK_CAPTURE(PreparedCall, user_function, "f(#)*2-#", true);
BENCHMARK_CAPTURE(PreparedCall, user_function_by_engine, "f(#)*2-#", false);
BENCHMARK_CAPTURE(TextRoundTrip, moderate, Moderate);
BENCHMARK_CAPTURE(WrittenAndRead, moderate, Moderate);
BENCHMARK_CAPTURE(Evaluate, polynomial, "(#)^2+3*(#)-1", tsifrant::Radians);
BENCHMARK_CAPTURE(Evaluate, sign_after_operator, "2*+#-+(#)^2", tsifrant::Radians);
BENCHMARK_CAPTURE(Evaluate, nested_brackets, "(((#+2)*3-4)/5)^2", tsifrant::Radians);
BENCHMARK_CAPTURE(Evaluate, functions, "sin(#)^2+cos(#)^2-abs(-#)*sqr(2)/exp(0,5)+lns(10)",
                  tsifrant::Radians);
// The formula of the row before, with only the angle unit changed.
BENCHMARK_CAPTURE(Evaluate, functions_in_degrees,
                  "sin(#)^2+cos(#)^2-abs(-#)*sqr(2)/exp(0,5)+lns(10)", tsifrant::Degrees);
BENCHMARK_CAPTURE(Evaluate, tangent_in_degrees, "tan(#)*2-1", tsifrant::Degrees);
BENCHMARK_CAPTURE(ToNumberText, moderate, Moderate);
BENCHMARK_CAPTURE(LibraryNumberText, moderate, Moderate);
BENCHMARK_CAPTURE(ToNumberText, wide, Wide);
BENCHMARK_CAPTURE(LibraryNumberText, wide, Wide);
BENCHMARK_CAPTURE(ReadNumber, moderate, Moderate);
BENCHMARK_CAPTURE(LibraryReadNumber, moderate, Moderate);
BENCHMARK_CAPTURE(ReadNumber, wide, Wide);
BENCHMARK_CAPTURE(LibraryReadNumber, wide, Wide);
