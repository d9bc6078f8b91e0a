// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "engine_context.h"
#include "expression.h"
#include "function_call.h"

namespace tsifrant {
namespace {

// Defines functions in the table of one engine context and compares the text shown for expressions
// that call them. Define() fills a table entry and Shown() solves in that same context, so
// definitions add up within a test and a later solve meets whatever state an earlier one left.
// Each test gets a new fixture and so starts from a new context. The cases cover argument ranges,
// the choice between equal names, the way a value is put back into the calling text, and the
// limits on nested and repeated calls.
class UserFunctions : public ::testing::Test {
  protected:
    // The default limits are wide enough to keep the range check out of tests that are not about
    // it.
    void Define(std::size_t index, const char* name, const char* formula,
                ArgumentRange kind = Interval, double lower = -1e300, double upper = 1e300) {
        OperatorEntry& entry = context.Functions.Entries[index];
        entry.Name = name;
        entry.Formula = formula;
        entry.RangeKind = kind;
        entry.LowerLimit = lower;
        entry.UpperLimit = upper;
    }
    std::string Shown(const char* text) { return SolveExpression(context, text).Shown; }

    EngineContext context;
};

TEST_F(UserFunctions, IntervalRange) {
    Define(0, "f", "#*#", Interval, 0, 10);
    EXPECT_EQ(Shown("f(3)"), "9");
    EXPECT_EQ(Shown("1+f(3)"), "10");
    EXPECT_EQ(Shown("f(11)"), "f: аргумент от 0 до 10");
    EXPECT_EQ(Shown("f(10)"), "100");
}

TEST_F(UserFunctions, TwoSpansRange) {
    // With two spans the refused part lies strictly between the limits: 5 is refused, while 0
    // itself and 11 are accepted.
    Define(0, "f", "#*#", TwoSpans, 0, 10);
    EXPECT_EQ(Shown("f(11)"), "121");
    EXPECT_EQ(Shown("f(5)"), "f: аргумент до 0 или от 10");
    EXPECT_EQ(Shown("f(0)"), "0");
}

// The refusal names the function whose range refused, however deep the call.
TEST_F(UserFunctions, ARefusedCallNamesTheInnermostFunction) {
    Define(0, "f", "#*#", Interval, -2.5, 0.125);
    Define(1, "g", "f(#)+1", Interval, -10, 10);
    EXPECT_EQ(Shown("g(1)"), "f: аргумент от -2,5 до 0,125");
    EXPECT_EQ(Shown("g(11)"), "g: аргумент от -10 до 10");
    EXPECT_EQ(Shown("2*g(0)"), "2");
}

TEST_F(UserFunctions, NestedCallsAndTableOrder) {
    Define(0, "sq", "#*#");
    Define(1, "g", "sq(#)+1");
    Define(2, "sq", "0");  // a later duplicate is never reached
    EXPECT_EQ(Shown("g(3)"), "10");
    EXPECT_EQ(Shown("2*g(-3)"), "20");
}

TEST_F(UserFunctions, UncallableAndFreeEntries) {
    // A range kind of 0 makes the entry uncallable, and its name is then reported as an unknown
    // operator.
    Define(0, "h", "1", ArgumentRange{0});
    EXPECT_EQ(Shown("h(1)"), "Замечин неизвестный оператор");
    // A freed entry keeps its formula; a capital before a bracket must not reach it.
    Define(1, "", "42");
    EXPECT_EQ(Shown("2*A(1)"), "Замечин неизвестный оператор");
    EXPECT_EQ(Shown("[(1)"), "Замечин неизвестный оператор");
}

TEST_F(UserFunctions, BuiltInNamesWin) {
    Define(0, "sin", "100");
    EXPECT_EQ(Shown("sin(30)"), "0,5");
}

TEST_F(UserFunctions, ValueSplicedWithoutBrackets) {
    Define(0, "neg", "-#");
    // The value goes back as the bare text -3, so the power binds to the 3 alone: -3^2 is -9,
    // where (-3)^2 would be 9.
    EXPECT_EQ(Shown("neg(3)^2"), "-9");
    EXPECT_EQ(Shown("1+neg(-3)"), "4");
    EXPECT_EQ(Shown("2*neg(-3)"), "6");
    EXPECT_EQ(Shown("neg(-3)"), "3");
    EXPECT_EQ(Shown("-(-3)"), "+3");
}

TEST_F(UserFunctions, CyrillicLetterInTheBodyIsNoNumber) {
    Define(0, "f", "1+ж");
    // This failure is thrown, not shown as a message, so reaching the line after the call is
    // itself an error.
    try {
        Shown("f(1)");
        ADD_FAILURE() << "no conversion error";
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "'ж' is not a valid floating point value");
    }
}

TEST_F(UserFunctions, FaultInsideTheBodyKeepsItsMessage) {
    Define(0, "inv", "1/#");
    EXPECT_EQ(Shown("inv(0)"), "Нельзя делить на ноль");
    EXPECT_EQ(Shown("inv(4)"), "0,25");
}

TEST_F(UserFunctions, EndlessRecursionEndsWithAMessage) {
    Define(0, "f", "f(#)");
    Define(1, "a", "b(#)+1");
    Define(2, "b", "a(#)+1");
    EXPECT_EQ(Shown("f(1)"), "Слишком глубокая вложенность функций");
    EXPECT_EQ(Shown("a(1)"), "Слишком глубокая вложенность функций");
    // The depth has to be back at 0 after a refused solve, or later solves in this context would
    // start part of the way to the limit.
    EXPECT_EQ(context.CallDepth, 0);
    EXPECT_EQ(Shown("1+1"), "2");
}

TEST_F(UserFunctions, FanOutEndsWithAMessage) {
    Define(0, "gz", "1");
    std::string previous = "gz";
    for (int n = 1; n <= 30; ++n) {
        const std::string name = "g" + std::string(1, static_cast<char>('a' + n % 26)) +
                                 std::string(static_cast<std::size_t>(n / 26 + 1), 'x');
        // Resets the range and limits first. The name and formula follow as strings built in the
        // loop: n = 1 gives "gbx" and n = 26 gives "gaxx", so no name repeats.
        Define(static_cast<std::size_t>(n), "", "");
        context.Functions.Entries[static_cast<std::size_t>(n)].Name = name;
        context.Functions.Entries[static_cast<std::size_t>(n)].Formula =
            previous + "(#)+" + previous + "(#)";
        previous = name;
    }
    EXPECT_EQ(Shown((previous + "(1)").c_str()), "Слишком много вызовов функций");
}

TEST_F(UserFunctions, ChainOfDistinctFunctions) {
    Define(0, "fa", "#+1");
    std::string previous = "fa";
    // The letter is repeated once more after every 26 names: n = 1 gives "fb", n = 26 gives "faa"
    // and n = 99 gives "fvvvv". All 100 functions add 1, so the last one turns 0 into 100 without
    // meeting the nesting limit.
    for (std::size_t n = 1; n < 100; ++n) {
        const std::string name = "f" + std::string(n / 26 + 1, static_cast<char>('a' + n % 26));
        Define(n, "", (previous + "(#)+1").c_str());
        context.Functions.Entries[n].Name = name;
        previous = name;
    }
    EXPECT_EQ(Shown((previous + "(0)").c_str()), "100");
}

}  // namespace
}  // namespace tsifrant
