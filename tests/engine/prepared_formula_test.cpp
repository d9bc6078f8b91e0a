// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "../support/differential_pairs.h"
#include "bracket_evaluator.h"
#include "builtins.h"
#include "faults.h"
#include "formula_outcome.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "text_round_trip.h"

namespace tsifrant {
namespace {

// Whether a "-" in the formula is a sign before an operand, at the start or after one of the
// characters given.
bool HasSign(const std::string& formula, std::string_view after) {
    for (std::size_t k = 0; k < formula.size(); ++k) {
        if (formula[k] == '-' && (k == 0 || after.find(formula[k - 1]) != std::string_view::npos)) {
            return true;
        }
    }
    return false;
}

// Whether the formula raises a power's result again.
bool HasChain(const std::string& formula) {
    const std::size_t first = formula.find('^');
    if (first == std::string::npos) {
        return false;
    }
    for (std::size_t k = first + 1; k < formula.size(); ++k) {
        if (formula[k] == '^') {
            return true;
        }
        if (std::string_view("(*/+").find(formula[k]) != std::string_view::npos ||
            (formula[k] == '-' && formula[k - 1] != '^')) {
            return HasChain(formula.substr(k));
        }
    }
    return false;
}

// Whether a "-" stands right before a literal of more digits than a number text keeps, raised.
bool HasMinusLongLiteralPower(const std::string& formula) {
    for (const char* literal : differential::LongLiterals) {
        const std::string piece = std::string("-") + literal + "^";
        if (formula.find(piece) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Whether the formula names a function that is no built-in.
bool HasUserCall(const std::string& formula) {
    for (std::size_t k = 0; k < formula.size();) {
        std::size_t end = k;
        while (end < formula.size() && formula[end] >= 'a' && formula[end] <= 'z') {
            ++end;
        }
        if (end > k && !FindBuiltin(formula.substr(k, end - k))) {
            return true;
        }
        k = end + 1;
    }
    return false;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(TextRoundTrip, ReadsBackWhatTheTextHolds) {
    std::mt19937 random(14);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    for (int n = 0; n < 200000; ++n) {
        const long double x = differential::RandomValue(next);
        ASSERT_TRUE(SameBits(TextRoundTrip(x), ReadNumber(ToNumberText(x)))) << ToNumberText(x);
        // The same value as 64 bits hold it, read from those bits.
        const auto narrow = static_cast<double>(x);
        if (std::isfinite(narrow)) {
            ASSERT_TRUE(SameBits(TextRoundTrip(narrow), ReadNumber(ToNumberText(narrow))))
                << ToNumberText(narrow);
        }
    }
    // Values whose digits after the fifteenth lie at or around the rounding's turning points.
    for (int n = 0; n < 20000; ++n) {
        static constexpr const char* Tails[] = {
            "4995", "49949999999",       "4994999999", "4995000001", "5",
            "9995", "49950000000000001", "0001",       "9999999",    "499499999999999"};
        const std::string digits =
            std::to_string(100000000000000ULL + random() % 900000000000000ULL);
        const int point = static_cast<int>(random() % 30) - 10;
        const std::string text = digits + Tails[n % std::size(Tails)] + "E" + std::to_string(point);
        const long double x = ReadNumber(std::string(1, '0') + "," + text);
        ASSERT_TRUE(SameBits(TextRoundTrip(x), ReadNumber(ToNumberText(x)))) << text;
        ASSERT_TRUE(SameBits(TextRoundTrip(-x), ReadNumber(ToNumberText(-x)))) << text;
    }
    for (const long double x : {0.0L, -0.0L, 1e-4940L, 1.18973149535723176e4932L, 1e-4000L, 0.5L,
                                999999999999999.5L, 0.0009999999999999995L}) {
        EXPECT_TRUE(SameBits(TextRoundTrip(x), ReadNumber(ToNumberText(x)))) << ToNumberText(x);
    }
    for (const double x : {0.0, -0.0, 4.9e-324, 1.7976931348623157e308, 1e-13, 9.99999999999999e-14,
                           999999999999999.5, 1e15, 0.1, -1e-5}) {
        EXPECT_TRUE(SameBits(TextRoundTrip(x), ReadNumber(ToNumberText(x)))) << ToNumberText(x);
    }
}

// Which formulas are computed without the text and which are left to the engine.
TEST(PreparedFormula, ComputesOnlyTheFormsItModels) {
    const struct {
        const char* formula;
        bool compiled;
    } cases[] = {
        {"#^2", true},
        {"(#)^2+3*(#)-1", true},
        {"sin(#)^2+cos(#)", true},
        {"1-2^# / abs(#)^2", true},
        {"2,5*(# - 1.5)", true},
        {"-#", true},  // a sign before an operand
        {"2*-#", true},
        {"-sin(#)^2+cos(#)", true},
        {"(-#+1)/-2,5^2*#^-2", true},
        {"2^-(#)-#/-abs(#)", true},
        {"1--#", true},  // a sign after a sum's operator
        {"2+-sin(#)*-3^2--(#-1)", true},
        {"1-+#", true},  // a "+" after an operator or "(" before a bracket
        {"2*+#", true},
        {"2*+(#)^2/+(+#-1)^+#", true},
        {"-+#", false},
        {"+#", false},
        {"+(#)*2", false},
        {"2*+sin(#)", false},
        {"2*+3*#", false},
        {"#^-2^2", true},  // a chain of powers
        {"2^3^-#-1/abs(#)^2^0,5", true},
        {"2^#^2", true},  // a bracket in a chain is raised first
        {"(#)^-(#)^2^3", true},
        {"2^3^abs(#)^sin(#)^-#^2", true},
        {"f(#)", false},  // a user function
        {"sin#", false},
        {"2(#)", false},
        {"#E2", false},
        {"(#", false},
        {"1e5*#-2,5e-3+1E+2/#^1e2", true},
        {"#^1e", false},  // an exponent letter without digits is refused
        {"1e5e5*#", false},
        {"2e+-1*#", false},
        {"(#^3e)*2", false},
        {",5*#", false},
        {"pi*#-e^#+2*π/#", true},  // the constants, as their brackets
        {"pi#", false},            // a call once the value is put in
        {"#e", false},
        {"2pi*#", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreparedFormula(c.formula).Compiled(), c.compiled) << c.formula;
    }
}

// A power's base after a "-" is read with the sign and its magnitude written again, as the
// engine's text does: a literal of more than fifteen digits is rounded before it is raised.
TEST(PreparedFormula, PowersOfLiteralsAfterAMinusRoundTheBase) {
    const struct {
        const char* name;
        const char* formula;
        long double x;
        const char* answer;
    } cases[] = {
        {"- literal ^ at the start", "-1,23456789012345678^#", 2, "-1,52415787532389"},
        {"- literal ^ whole exponent", "-1,23456789012345678^2+#", 0, "-1,52415787532389"},
        {"- literal ^ after a sum's operand", "1-1,23456789012345678^#", 2, "-0,52415787532389"},
        {"- literal ^ after a product's operator", "2*-1,23456789012345678^#", 2,
         "-3,04831575064778"},
        {"- literal ^ of a fraction", "#-0,333333333333333333^3", 0, "-0,0370370370370369"},
        {"- whole literal ^ of eighteen digits", "#-123456789012345678^2", 1,
         "-1,52415787532389E34"},
        {"bracketed literal ^ keeps its digits", "(-1,23456789012345678)^#", 2, "1,52415787532388"},
    };
    EngineContext context;
    for (const auto& c : cases) {
        const PreparedFormula prepared(c.formula);
        EXPECT_TRUE(prepared.Compiled()) << c.name;
        FormulaResult result;
        prepared.Evaluate(context, c.x, result);
        EXPECT_EQ(result.Text(), c.answer) << c.name;
    }
}

// A point that meets a fault gives the engine's own answer, message or failure.
TEST(PreparedFormula, FaultsAreTheEngines) {
    EngineContext context;
    EXPECT_EQ(OutcomeAt(PreparedFormula("1/#"), context, 0).Message(), "Нельзя делить на ноль");
    EXPECT_EQ(OutcomeAt(PreparedFormula("1/#"), context, 4), Outcome::Value("0,25"));
    EXPECT_THROW(OutcomeAt(PreparedFormula("#/0,0"), context, 1), ArithmeticFault);
    EXPECT_EQ(OutcomeAt(PreparedFormula("log(#)"), context, -1).Message(), "Ошибка в логарифмах");
    try {
        OutcomeAt(PreparedFormula("10^#"), context, 400);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_STREQ(fault.what(), "Floating point overflow");
    }
}

// A formula without "#" is evaluated once per angle mode and its outcome given every time.
TEST(PreparedFormula, ConstantsRepeatTheirOutcome) {
    EngineContext context;
    const PreparedFormula sine("sin(30)");
    EXPECT_EQ(OutcomeAt(sine, context, 1), Outcome::Value("0,5"));
    context.AngleMode = Radians;
    EXPECT_EQ(OutcomeAt(sine, context, 1), EvaluateExpression(context, std::string("sin(30)")));
    const PreparedFormula division("1/0");
    EXPECT_EQ(OutcomeAt(division, context, 1).Message(), "Нельзя делить на ноль");
    // That refusal has no message of its own.
    EXPECT_EQ(OutcomeAt(PreparedFormula("(-8)^(1/3)"), context, 1),
              Outcome::Refused(Refusal::Unexplained));
    EXPECT_THROW(OutcomeAt(PreparedFormula("2+x"), context, 1), ConversionError);
    const PreparedFormula circle("2*pi");
    EXPECT_TRUE(circle.IsConstant());
    EXPECT_EQ(OutcomeAt(circle, context, 1), Outcome::Value("6,28318530717958"));
    FormulaResult result;
    PreparedFormula("abc").Evaluate(context, 1, result);
    EXPECT_EQ(result.Text(), "abc");
    EXPECT_THROW(result.Number(), ConversionError);
}

// 100 000 formula-value pairs of random formulas: the prepared formula and the engine agree on
// everything a caller sees, in both angle modes.
TEST(PreparedFormula, AgreesWithTheEngine) {
    std::mt19937 random(20261216);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    EngineContext byEngine[] = {differential::ContextWithFunctions(Degrees),
                                differential::ContextWithFunctions(Radians)};
    EngineContext byPrepared[] = {differential::ContextWithFunctions(Degrees),
                                  differential::ContextWithFunctions(Radians)};
    int pairs = 0;
    int compiledPairs = 0;
    int signedPairs = 0;
    int sumSignPairs = 0;
    int chainPairs = 0;
    int minusLiteralPairs = 0;
    while (pairs < 100000) {
        const std::string formula = differential::RandomFormula(next);
        const PreparedFormula prepared(formula);
        for (int v = 0; v < 10; ++v) {
            const long double x = differential::RandomValue(next);
            for (int mode = 0; mode < 2; ++mode) {
                ASSERT_EQ(differential::PreparedDifference(byEngine[mode], byPrepared[mode],
                                                           formula, prepared, x),
                          "")
                    << "mode " << mode;
                ++pairs;
                compiledPairs += prepared.Compiled() ? 1 : 0;
                signedPairs += prepared.Compiled() && HasSign(formula, "(*/^") ? 1 : 0;
                sumSignPairs += prepared.Compiled() && HasSign(formula, "+-") ? 1 : 0;
                chainPairs += prepared.Compiled() && HasChain(formula) ? 1 : 0;
                minusLiteralPairs +=
                    prepared.Compiled() && HasMinusLongLiteralPower(formula) ? 1 : 0;
            }
        }
    }
    // The computed path, not only the engine's, took part.
    EXPECT_GT(compiledPairs, 5000);
    EXPECT_GT(signedPairs, 1000);
    EXPECT_GT(sumSignPairs, 1000);
    EXPECT_GT(chainPairs, 1000);
    EXPECT_GT(minusLiteralPairs, 1000);
    std::printf(
        "%d pairs compared, %d computed, %d of them with a sign, %d with a sign after "
        "\"+\" or \"-\", %d with a chain of powers, %d with a long literal raised after "
        "\"-\"\n",
        pairs, compiledPairs, signedPairs, sumSignPairs, chainPairs, minusLiteralPairs);
}

// Fine values keep each step in extended precision (the expected values are computed to 40
// digits), with the exact degrees of the engine's angles; the engine's own values are alike
// at both numbers of the first two cases. Formulas the engine alone evaluates, a body left to
// it, a refusal and an overflow give none; a formula without "#" gives the engine's value.
TEST(PreparedFormula, FineValuesKeepEveryStepInExtendedPrecision) {
    EngineContext radians = differential::ContextWithFunctions(Radians);
    differential::DefineFunction(radians.Functions, 0, {"w", "50*sin(#)", Interval, -1e9, 1e9});
    differential::DefineFunction(radians.Functions, 1, {"v", "+50*sin(#)", Interval, -1e9, 1e9});
    EngineContext degrees = radians;
    degrees.AngleMode = Degrees;
    const struct {
        const char* formula;
        EngineContext& context;
        long double x;
        std::optional<long double> fine;
        long double tolerance;
    } cases[] = {
        {"#^2/20-40-50*sin(#)", radians, -0.925867856942238L, -7.390948117585551383e-15L, 4e-18L},
        {"#^2/20-40-50*sin(#)", radians, -0.925867856942239L, 2.275870253070792005e-14L, 4e-18L},
        {"#^2/20-40-w(#)", radians, -0.925867856942238L, -7.390948117585551383e-15L, 4e-18L},
        {"sin(#)*cos(#*3)-#/300", degrees, 96.2787783294563L, -3.218821981652455479e-16L, 1e-18L},
        {"sin(#)-0,5", degrees, 30, 0, 0},
        {"tan(#)", degrees, 45, 1, 0},
        {"0,5", radians, 7, 0.5L, 0},
        {"+#", radians, 1, std::nullopt, 0},
        {"#^2/20-40-v(#)", radians, -0.925867856942238L, std::nullopt, 0},
        {"exp(#)", radians, 20000, std::nullopt, 0},
        {"#^1000", radians, 1e10L, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const std::optional<long double> fine =
            PreparedFormula(c.formula, c.context.Functions).FineValue(c.context, c.x);
        ASSERT_EQ(fine.has_value(), c.fine.has_value());
        if (fine) {
            EXPECT_LE(std::fabs(*fine - *c.fine), c.tolerance) << static_cast<double>(*fine);
        }
    }
}

// Which calls of user functions are computed, prepared with the second call table.
TEST(PreparedFormula, ComputesCallsOfFunctionsItCompiled) {
    const OperatorTable functions = differential::ContextWithCalls(Degrees, 1).Functions;
    const struct {
        const char* formula;
        bool compiled;
    } cases[] = {
        {"f(#)*2-#", true},        // the callable "f", not the entry before it
        {"g(#)^2+f(-#)", true},    // a function calling another
        {"-f(#)^2/u(#-1)", true},  // a body with signs "+" after operators
        {"f(sin(#))*k(#)", true},
        {"q(#)-n(#)", true},  // bodies of one negated factor, which may read «+3»
        {"sin(#)", true},     // the built-in, not the entry of that name
        {"h(#)", false},      // a function calling itself
        {"p(#)+1", false},    // and one calling itself through another
        {"s(#)", false},      // a value as the body spells it
        {"f(2)*#", false},    // an argument as the formula spells it
        {"f(-(2,50))*#", false},
        {"x(#)", false},  // no function of that name
        {"f#", false},
        {"F(#)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PreparedFormula(c.formula, functions).Compiled(), c.compiled) << c.formula;
        EXPECT_FALSE(PreparedFormula(c.formula).Compiled() && c.formula[0] != 's') << c.formula;
    }
}

// The engine's refusals of calls stay: a range that refuses, a function calling itself too
// deep, a call that makes too many others; and a context whose functions differ from those
// compiled gets the engine's answer by its own functions.
TEST(PreparedFormula, CallsKeepTheEnginesRefusals) {
    EngineContext context = differential::ContextWithCalls(Degrees, 1);
    EXPECT_EQ(OutcomeAt(PreparedFormula("g(#)", context.Functions), context, 0.5L).Message(),
              "g: аргумент до -1 или от 1");
    EXPECT_EQ(OutcomeAt(PreparedFormula("t(#)", context.Functions), context, 0.5L).Message(),
              "Неверный параметор");
    EXPECT_EQ(OutcomeAt(PreparedFormula("#+h(#)", context.Functions), context, 3).Message(),
              "Слишком глубокая вложенность функций");
    const PreparedFormula twice("g(#)*2", context.Functions);
    ASSERT_TRUE(twice.Compiled());
    EXPECT_EQ(OutcomeAt(twice, context, 3), Outcome::Value("34"));
    context.Functions.Entries[1].Formula = "#^3";
    EXPECT_EQ(OutcomeAt(twice, context, 3), Outcome::Value("102"));
    context.Functions.Entries[1].Name = "ff";
    EXPECT_EQ(OutcomeAt(twice, context, 3).Message(), "Замечин неизвестный оператор");

    // Each function calls the next three times: the first makes more calls than one
    // evaluation may, the second just fewer.
    EngineContext fanOut;
    const char* names[] = {"na", "nb", "nc", "nd", "ne", "nf", "ng",
                           "nh", "ni", "nj", "nk", "nl", "nm"};
    for (std::size_t k = 0; k + 1 < std::size(names); ++k) {
        OperatorEntry& entry = fanOut.Functions.Entries[k];
        entry.Name = names[k];
        const std::string next = k + 2 < std::size(names) ? names[k + 1] : "abs";
        entry.Formula = next + "(#)+" + next + "(#)-" + next + "(#)";
        entry.RangeKind = Interval;
        entry.LowerLimit = -1e300;
        entry.UpperLimit = 1e300;
    }
    const PreparedFormula tooMany("na(#)", fanOut.Functions);
    EXPECT_FALSE(tooMany.Compiled());
    EXPECT_EQ(OutcomeAt(tooMany, fanOut, 2).Message(), "Слишком много вызовов функций");
    const PreparedFormula fewer("-nb(#)", fanOut.Functions);
    ASSERT_TRUE(fewer.Compiled());
    EXPECT_EQ(OutcomeAt(fewer, fanOut, 2), OutcomeAt(PreparedFormula("-nb(#)"), fanOut, 2));
}

// Random formulas calling the functions of each call table, prepared with that table: the
// prepared formula and the engine agree on everything a caller sees, in both angle modes.
TEST(PreparedFormula, CallsAgreeWithTheEngine) {
    std::mt19937 random(20261217);
    auto next = [&] { return static_cast<std::uint32_t>(random()); };
    long pairs = 0;
    long computedPairs = 0;
    long callPairs = 0;
    FormulaResult result;
    for (int table = 0; table < differential::CallTableCount; ++table) {
        EngineContext byEngine[] = {differential::ContextWithCalls(Degrees, table),
                                    differential::ContextWithCalls(Radians, table)};
        EngineContext byPrepared[] = {differential::ContextWithCalls(Degrees, table),
                                      differential::ContextWithCalls(Radians, table)};
        for (int n = 0; n < 10000; ++n) {
            const std::string formula = differential::RandomCallFormula(next);
            const PreparedFormula prepared(formula, byPrepared[0].Functions);
            for (int v = 0; v < 6; ++v) {
                const long double x = differential::RandomValue(next);
                for (int mode = 0; mode < 2; ++mode) {
                    ASSERT_EQ(differential::PreparedDifference(byEngine[mode], byPrepared[mode],
                                                               formula, prepared, x),
                              "")
                        << "mode " << mode << " table " << table;
                    ++pairs;
                    try {
                        prepared.Evaluate(byPrepared[mode], x, result);
                    } catch (const ConversionError&) {
                        continue;
                    } catch (const ArithmeticFault&) {
                        continue;
                    }
                    const bool calls = HasUserCall(formula);
                    computedPairs += result.Computed() ? 1 : 0;
                    callPairs += result.Computed() && calls ? 1 : 0;
                }
            }
        }
    }
    EXPECT_GT(callPairs, 5000);
    std::printf(
        "%ld pairs with calls of user functions compared, %ld computed, %ld of them "
        "calling\n",
        pairs, computedPairs, callPairs);
}

}  // namespace
}  // namespace tsifrant
