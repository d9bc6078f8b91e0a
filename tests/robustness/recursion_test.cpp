// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_context.h"
#include "expression.h"

namespace tsifrant {
namespace {

constexpr const char* TooDeep = "Слишком глубокая вложенность функций";

// A name of letters only (digits are no name characters) for the n-th of many functions.
std::string NameOf(std::size_t n) {
    return {'c', static_cast<char>('a' + n / 26), static_cast<char>('a' + n % 26)};
}

struct Function {
    std::string name;
    std::string formula;
    double lower = -1e300;
    double upper = 1e300;
};

// count functions, each adding 1 to the next one's value; the last one's formula is given.
std::vector<Function> Chain(std::size_t count, const std::string& lastFormula) {
    std::vector<Function> chain;
    for (std::size_t n = 0; n + 1 < count; ++n) {
        chain.push_back({NameOf(n), NameOf(n + 1) + "(#)+1"});
    }
    chain.push_back({NameOf(count - 1), lastFormula});
    return chain;
}

void Define(EngineContext& context, const std::vector<Function>& functions) {
    for (std::size_t k = 0; k < functions.size(); ++k) {
        const Function& function = functions[k];
        context.Functions.Entries[k] = OperatorEntry{.Name = function.name,
                                                     .Formula = function.formula,
                                                     .Comment = "",
                                                     .RangeKind = Interval,
                                                     .LowerLimit = function.lower,
                                                     .UpperLimit = function.upper,
                                                     .Image = {}};
    }
}

std::string Shown(EngineContext& context, const std::string& text) {
    try {
        return SolveExpression(context, text).Shown;
    } catch (const std::exception& failure) {
        return std::string("!") + failure.what();
    }
}

struct RecursionCase {
    const char* behaviour;
    std::vector<Function> functions;
    std::string expression;
    std::string shown;
};

void PrintTo(const RecursionCase& row, std::ostream* out) {
    *out << row.behaviour;
}

class Recursion : public ::testing::TestWithParam<RecursionCase> {};

// Every call that can never return ends with its message, and it ends the same way again in
// the same window: nothing of the unfinished calls is left behind.
TEST_P(Recursion, EndsTheSameWayEveryTime) {
    const RecursionCase& row = GetParam();
    EngineContext context;
    Define(context, row.functions);
    EXPECT_EQ(Shown(context, row.expression), row.shown);
    EXPECT_EQ(context.CallDepth, 0);
    EXPECT_EQ(Shown(context, row.expression), row.shown);
    EXPECT_EQ(Shown(context, "2*3"), "6");
}

INSTANTIATE_TEST_SUITE_P(
    UserFunctions, Recursion,
    ::testing::Values(
        RecursionCase{"CycleOfAHundredFunctions", Chain(100, "caa(#)+1"), "caa(1)", TooDeep},
        RecursionCase{"RecursionThroughABuiltIn", {{"f", "sin(f(#))"}}, "2*f(1)", TooDeep},
        RecursionCase{"RecursionInBothOperands", {{"f", "f(#)+f(#)"}}, "f(1)", TooDeep},
        RecursionCase{"RecursionInItsOwnArgument", {{"f", "f(f(#))"}}, "f(1)", TooDeep},
        // The range ends this recursion before the depth does: its refusal is the message.
        RecursionCase{
            "RecursionEndedByTheRange", {{"f", "f(#+1)", 0, 10}}, "f(1)", "f: аргумент от 0 до 10"},
        // The failures that abandon the solve leave from a hundred calls deep.
        RecursionCase{"OverflowAtTheEndOfAChain", Chain(100, "10^400"), "caa(1)",
                      "!Floating point overflow"},
        RecursionCase{"NoNumberAtTheEndOfAChain", Chain(100, "#+1+"), "caa(1)",
                      "!'1+' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<RecursionCase>& info) { return info.param.behaviour; });

TEST(FanOut, LimitCountsEachEvaluationAfresh) {
    EngineContext context;
    // Every function calls the one below it twice: 2^30 calls from the top.
    std::vector<Function> functions{{"caa", "1"}};
    for (std::size_t n = 1; n <= 30; ++n) {
        functions.push_back({NameOf(n), NameOf(n - 1) + "(#)+" + NameOf(n - 1) + "(#)"});
    }
    Define(context, functions);
    EXPECT_EQ(Shown(context, NameOf(30) + "(1)"), "Слишком много вызовов функций");
    // 2^15 calls stay below the limit, also right after it was reached.
    EXPECT_EQ(Shown(context, NameOf(15) + "(1)"), "32768");
}

}  // namespace
}  // namespace tsifrant
