// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine_context.h"
#include "expression.h"
#include "refusals.h"

namespace tsifrant {
namespace {

// Pairs each refusal with an expression that provokes it and checks the pair from both sides.
// RefusalText has to give a distinct, non-empty text for each value, and SolveExpression has to
// end in the expected refusal and show its text. The table is indexed by the enumeration's value,
// so its rows must keep that order. Context() supplies the user functions that some rows call, and
// each row is solved in a fresh context so that no earlier solve can affect it.
struct Example {
    Refusal refusal;
    const char* text;
};

// One expression per refusal, in the enumeration's order; the functions are those of Context().
constexpr std::array<Example, RefusalCount> Examples = {{
    {Refusal::MissingClosingBracket, "(2"},
    {Refusal::MissingOpeningBracket, "2)"},
    {Refusal::DivisionByZero, "1/0"},
    {Refusal::BadExponent, "(2)^+3"},
    {Refusal::UnknownFunction, "nope(1)"},
    {Refusal::ArgumentOutOfRange, "unit(2)"},
    {Refusal::NestingTooDeep, "self(1)"},
    {Refusal::TooManyCalls, "fq(1)"},
    {Refusal::LogarithmDomain, "log(0)"},
    {Refusal::TangentDomain, "tan(1E30)"},
    {Refusal::ArcsineDomain, "arcsin(2)"},
    {Refusal::NegativeRoot, "sqr(-1)"},
    {Refusal::ExponentTooLarge, "exp(10000)"},
    {Refusal::Unexplained, "2(3)"},
}};

EngineContext Context() {
    EngineContext context;
    auto define = [&](std::size_t index, std::string name, std::string formula, double lower,
                      double upper) {
        context.Functions.Entries[index] = OperatorEntry{.Name = std::move(name),
                                                         .Formula = std::move(formula),
                                                         .Comment = "",
                                                         .RangeKind = Interval,
                                                         .LowerLimit = lower,
                                                         .UpperLimit = upper,
                                                         .Image = {}};
    };
    define(0, "unit", "#", 0, 1);
    // The body calls the function itself with the same argument, so only the nesting limit can end
    // it. The wide limits keep the argument check from refusing first.
    define(1, "self", "self(#)", -1e300, 1e300);
    // fa calls nothing; each of fb to fq calls the one before it twice: 2^16 calls and more.
    define(2, "fa", "1", -1e300, 1e300);
    // 'b' fills entry 3 with "fa(#)+fa(#)" and 'q' fills entry 18, straight after fa in entry 2.
    for (char c = 'b'; c <= 'q'; ++c) {
        const std::string callee = {'f', static_cast<char>(c - 1)};
        define(3 + (c - 'b'), std::string{'f', c}, callee + "(#)+" + callee + "(#)", -1e300, 1e300);
    }
    return context;
}

TEST(Refusals, EveryRefusalHasOneTextOfItsOwn) {
    std::set<std::string_view> texts;
    for (std::size_t n = 0; n < RefusalCount; ++n) {
        const std::string_view text = RefusalText(static_cast<Refusal>(n));
        EXPECT_FALSE(text.empty()) << n;
        // insert() reports false for a text already in the set, so two refusals sharing a text
        // fail here.
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
}

TEST(Refusals, EveryRefusalIsShownWithItsText) {
    for (std::size_t n = 0; n < RefusalCount; ++n) {
        const Example& example = Examples[n];
        ASSERT_EQ(static_cast<std::size_t>(example.refusal), n) << example.text;
        EngineContext context = Context();
        const SolvedExpression solved = SolveExpression(context, example.text);
        // This must stop the test, because Reason() below is only meaningful for a refused value.
        ASSERT_TRUE(solved.IsRefused()) << example.text;
        EXPECT_EQ(solved.Value.Reason(), example.refusal) << example.text;
        // A refused call names its function and the arguments it takes.
        const std::string shown = example.refusal == Refusal::ArgumentOutOfRange
                                      ? std::string("unit: аргумент от 0 до 1")
                                      : std::string(RefusalText(example.refusal));
        EXPECT_EQ(solved.Shown, shown) << example.text;
    }
}

}  // namespace
}  // namespace tsifrant
