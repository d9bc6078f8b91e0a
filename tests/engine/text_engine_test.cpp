// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "../support/differential_pairs.h"
#include "extreme_inputs.h"

namespace tsifrant {
namespace {

// The text engine and its reference on one text, in both angle modes, in contexts that have
// seen the same texts before.
class TextEngine : public ::testing::Test {
  protected:
    void ExpectSame(const std::string& text) {
        for (int mode = 0; mode < 2; ++mode) {
            const auto expected = differential::ByReference(byReference_[mode], text);
            const auto actual = differential::ByTextEngine(byEngine_[mode], text);
            ASSERT_EQ(actual, expected) << "text «" << text << "» mode " << mode
                                        << "\nreference: " << differential::Describe(expected)
                                        << "\nengine:    " << differential::Describe(actual);
        }
    }

  private:
    reference::Context byReference_[2] = {
        reference::Context(differential::ContextForTexts(Degrees)),
        reference::Context(differential::ContextForTexts(Radians))};
    EngineContext byEngine_[2] = {differential::ContextForTexts(Degrees),
                                  differential::ContextForTexts(Radians)};
};

// Brackets out of order or after the last ")", signs met at a splice, powers after brackets,
// function values with brackets or none, and each refusal and failure in the order met.
TEST_F(TextEngine, RarePathsAgreeWithTheReference) {
    const char* texts[] = {
        "((2))",      "(1)(2)",       ")(",          "1)+(2",       "(1))((2)",   "))((2)^3(",
        ")1+2(",      "((1)+(2))",    "(1)+(2)*(3)", "-(-(-3))",    "2*-(-3)",    "2^-(-1)",
        "2*(-(-3))",  "-(-0)",        "2-(-2*-3)",   "(2)^3^2",     "(-2)^3",     "(-8)^(1/3)",
        "(2)^+3",     "(2)^",         "(-2)^x",      "(2)^3)",      "sin(30)^2",  "f(3)^2",
        "g(-3)^2",    "w(1)+1",       "(1+w(2))",    "2*w(1)*(3)",  "r(1)",       "u(1)*2",
        "m(2)",       "z(-2)^2",      "z(0)",        "1/(2-2)",     "1/(0)",      "(1/0)+(1+)",
        "(1+)+(1/0)", "(x)+(1/0)",    "sin()",       "2+()",        "abs(-(-2))", "A(1)",
        "[(1)",       ",sin(1)",      "sin,(1)",     "2(3)",        "1,(2)",      "(1)(",
        "((1)",       "(1))",         "1e(2)",       "1E-(2)",      "(1E)-(2)",   "1E-5-(1)",
        "2,5e-3*(2)", "é(1)+1",       "(é)",         "((((1))))^2", "-(2)^2",     "2-(-3)^2",
        "(2)^0,5^2",  "(1)^1E5000",   "(10)^400",    "(2)^-1E400",  "(0)^-1",     "(~)",
        "(1)~(2)",    "  ( 1 . 5 ) ", "(1+2",        "1+2)",        "v(1)1",      "2*v(1)",
    };
    for (const char* text : texts) {
        ExpectSame(text);
    }
}

// Random texts, short and long: the engine and its reference agree on everything a caller sees.
TEST_F(TextEngine, AgreesWithTheReferenceOnRandomTexts) {
    std::mt19937 random(20261216);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    std::size_t longTexts = 0;
    for (int n = 0; n < 40000; ++n) {
        const std::string text = differential::RandomExpression(next);
        longTexts += text.size() > 1000 ? 1 : 0;
        ExpectSame(text);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(longTexts, 500u);
}

// The field's longest texts, which the window tests take as they come.
TEST_F(TextEngine, AgreesOnTheFieldsLongestTexts) {
    ExpectSame(Nested("(", ")", 16000));
    ExpectSame(Nested("-(", ")", 10922));
    ExpectSame(Nested("sin(", ")", 5000));
    ExpectSame("1" + Repeat("-1*2^2", FieldLimit / 6));
    ExpectSame(Repeat("(2)^2/4*", FieldLimit / 8 - 1) + "1");
}

}  // namespace
}  // namespace tsifrant
