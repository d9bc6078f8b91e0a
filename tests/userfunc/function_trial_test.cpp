// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_trial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsifrant {
namespace {

FunctionTrial Try(const std::string& formula, ArgumentRange kind = Interval, double lower = -10,
                  double upper = 10) {
    EngineContext engine;
    OperatorEntry& entry = engine.Functions.Entries[0];
    entry = OperatorEntry{.Name = "f",
                          .Formula = formula,
                          .Comment = {},
                          .RangeKind = kind,
                          .LowerLimit = lower,
                          .UpperLimit = upper,
                          .Image = {}};
    return TryFunction(engine, entry);
}

// Bodies that can never give a value are found when the function is made.
TEST(TryFunction, BodiesThatGiveNoValueAnywhereAreFound) {
    for (const char* body : {"#^2+", "(#", "x^2", "#/0", "f(#)"}) {
        const FunctionTrial trial = Try(body);
        EXPECT_FALSE(trial.Evaluated) << body;
        EXPECT_EQ(trial.Points, (std::vector<std::string>{"0", "-10", "10"})) << body;
    }
}

TEST(TryFunction, OneValueAmongThePointsIsEnough) {
    EXPECT_TRUE(Try("#^2").Evaluated);
    // No value at the middle (0), one at the lower limit.
    const FunctionTrial trial = Try("1/#");
    EXPECT_TRUE(trial.Evaluated);
    EXPECT_EQ(trial.Points, (std::vector<std::string>{"0", "-10"}));
    // The logarithm has no value left of 1: the spans' far points give one.
    const FunctionTrial spans = Try("lns(#-1)", TwoSpans, -1, 1);
    EXPECT_TRUE(spans.Evaluated);
    EXPECT_EQ(spans.Points, (std::vector<std::string>{"-1", "1", "-2", "2"}));
    // A limit with more digits than a number text holds is still tried.
    EXPECT_TRUE(Try("#", Interval, 0.1, 0.1).Evaluated);
}

}  // namespace
}  // namespace tsifrant
