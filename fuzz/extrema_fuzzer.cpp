// SPDX-License-Identifier: GPL-3.0-or-later
// Robustness target: formulas made of numbers, "#", the operators and the built-in functions,
// over ranges of any size. The extrema search must end with extrema in increasing x within the
// range, each at a value the formula has there (a flat stretch around its x), and the area must
// give a finite value with a finite estimate or a refusal with its message. At the end it prints
// how many searches it ran.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "area.h"
#include "extrema.h"
#include "formula_curve.h"
#include "input_bytes.h"
#include "require.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;
using fuzz::Require;

struct Counts {
    long searches = 0;
    long extrema = 0;
    long areas = 0;
    ~Counts() {
        std::fprintf(stderr, "extrema: %ld searches, %ld extrema, %ld areas found\n", searches,
                     extrema, areas);
    }
};
Counts counts;

const char* const Numbers[] = {"0", "1", "2", "0,5", "3,14159265358979", "10", "1E-5", "100"};
const char* const Functions[] = {"sin", "cos", "tan", "abs",    "sqr",
                                 "exp", "lns", "int", "arctan", "log"};
const char* const Operators[] = {"+", "-", "*", "/", "^"};

std::string Formula(Choices& next, int depth) {
    std::string text;
    const int terms = 1 + static_cast<int>(next() % 3);
    for (int k = 0; k < terms; ++k) {
        if (k > 0) {
            text += Operators[next() % std::size(Operators)];
        }
        switch (depth > 2 ? next() % 2 : next() % 4) {
            case 0:
                text += "#";
                break;
            case 1:
                text += Numbers[next() % std::size(Numbers)];
                break;
            case 2:
                text += std::string(Functions[next() % std::size(Functions)]) + "(" +
                        Formula(next, depth + 1) + ")";
                break;
            default:
                text += "(" + Formula(next, depth + 1) + ")";
                break;
        }
    }
    return text;
}

long double Signed(Choices& next, std::uint32_t range) {
    return static_cast<long double>(next() % (2 * range + 1)) - range;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices next(data, size);
    const std::string formula = Formula(next, 0);
    const long double from = Signed(next, 1000) * std::pow(10.0L, Signed(next, 12));
    const long double width = (1 + next() % 1000) * std::pow(10.0L, Signed(next, 12));
    const long double to = from + width;
    if (!std::isfinite(to) || !(to > from)) {
        return 0;
    }
    const FunctionMaker make =
        CurveMaker(EngineContext{}, std::make_shared<PreparedFormula>(formula));
    const FunctionOfX f = make();
    WorkProgress progress;
    // A coarse grid and few pieces keep each input within the fuzzer's time limit in the
    // sanitized build: a formula of wild waves gives an extremum every other point.
    const auto found = FindExtrema(
        make, from, to, progress,
        FineCurveMaker(EngineContext{}, std::make_shared<PreparedFormula>(formula)), 50);
    Require(found.has_value(), "a search nobody stops gives its extrema");
    ++counts.searches;
    for (std::size_t n = 0; n < found->size(); ++n) {
        const Extremum& e = (*found)[n];
        Require(e.X >= from && e.X <= to, "an extremum lies within the range");
        Require(n == 0 || (*found)[n - 1].X < e.X, "extrema come in increasing x");
        Require(std::isfinite(e.Y), "an extremum's value is finite");
        if (e.Stretch) {
            Require(e.Stretch->From <= e.X && e.X <= e.Stretch->To,
                    "a flat stretch holds its middle");
        } else {
            const auto y = f(e.X);
            Require(y && *y == e.Y, "an extremum's value is the formula's value at its x");
        }
        ++counts.extrema;
    }
    const AreaOutcome area = AreaUnder(f, from, to, 400);
    Require(area.Found.has_value() != !area.Refusal.empty(), "an area or its refusal");
    if (area.Found) {
        Require(std::isfinite(area.Found->Error) && area.Found->Error >= 0,
                "an area's estimate is finite and not negative");
        ++counts.areas;
    }
    return 0;
}
