// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random formulas in "#" and values for them, and the comparison of a prepared formula with the
// engine at one value: the differential fuzz target and the differential test share them.
// The formulas follow the engine fuzzer's pieces: numbers, the five operators, brackets, signs,
// the fourteen built-ins, user functions, and odd pieces the preparation must hand back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bracket_evaluator.h"
#include "engine_context.h"
#include "faults.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "substitution.h"

namespace tsifrant::differential {

inline constexpr const char* Numbers[] = {
    "0",
    "1",
    "2",
    "3",
    "10",
    "0,5",
    "2,5",
    "100",
    "1000000",
    "0,001",
    "7",
    "0,1",
    "180",
    "90",
    "45",
    "30",
    "0,0",
    "00",
    "9000",
    "1,5",
    "3,14159265358979",
    "123456789012345678",
    "0,333333333333333333",
    "1E5",
    "99999999999999999999",
    "1000000000000000000000000000000",
    "0,0000001",
    "12,",
    "1e5",
    "2,5e-3",
    "6,02e23",
    "1e-300",
    "1E+2",
    "3e",
};
inline constexpr const char* Builtins[] = {"int",    "sin", "cos", "abs",    "log",
                                           "logbi",  "lns", "tan", "arctan", "arcsin",
                                           "arccos", "sqr", "spi", "exp"};
// User functions of the contexts, and a name no entry has.
inline constexpr const char* UserNames[] = {"f", "g", "h", "q"};
inline constexpr const char* OddPieces[] = {
    "-#",  "+#",   "--#",  "-(#)", "-(-#)", "#,5",   "",       "1e5",  "E",     " ",       ".5",
    "2.5", ",5",   "#(",   ")",    "~",     "2(#)",  "(#)(#)", "sin#", "A(#)",  ",sin(#)", "#E2",
    "-0",  "(-0)", "1E-5", "-(",   "#e2",   "1e5e5", "e",      "1e-",  "2e+-1", "1e-(",    "1e(",
};

// Gives a whole number below bound from the source of choices.
template <typename Next>
std::uint32_t Pick(Next& next, std::uint32_t bound) {
    return next() % bound;
}

// odd: whether signs anywhere, user functions and odd pieces take part; without them the
// formulas are of the form the preparation computes itself, bar chains of powers.
template <typename Next>
void AppendFormula(Next& next, int depth, bool odd, std::string& out);

template <typename Next>
void AppendOperand(Next& next, int depth, bool odd, std::string& out) {
    std::uint32_t choice = Pick(next, depth > 0 ? 14 : 7);
    // Without odd pieces a sign stands only where the preparation computes it: at the start,
    // after "(", "*", "/" or "^".
    const bool signable =
        out.empty() || std::string_view("(*/^").find(out.back()) != std::string_view::npos;
    if (!odd && (choice == 5 || (choice == 6 && !signable) || choice == 13)) {
        choice = 0;
    }
    switch (choice) {
        case 0:
        case 1:
        case 2:
            out += '#';
            return;
        case 3:
        case 4:
            out += Numbers[Pick(next, std::size(Numbers))];
            return;
        case 5:
            out += OddPieces[Pick(next, std::size(OddPieces))];
            return;
        case 6:
            out += odd && Pick(next, 4) == 0 ? '+' : '-';
            return AppendOperand(next, depth - 1 < 0 ? 0 : depth - 1, odd, out);
        case 7:
        case 8:
        case 9:
            out += '(';
            AppendFormula(next, depth - 1, odd, out);
            out += ')';
            return;
        case 10:
        case 11:
        case 12:
            out += Builtins[Pick(next, std::size(Builtins))];
            out += '(';
            AppendFormula(next, depth - 1, odd, out);
            out += ')';
            return;
        default:
            out += UserNames[Pick(next, std::size(UserNames))];
            out += '(';
            AppendFormula(next, depth - 1, odd, out);
            out += ')';
            return;
    }
}

template <typename Next>
void AppendFormula(Next& next, int depth, bool odd, std::string& out) {
    static constexpr const char* Operators[] = {"+", "-",  "*",  "/",  "^",  "+",  "-",  "*",
                                                "^", "*-", "^-", "--", "+-", "/-", " - "};
    AppendOperand(next, depth, odd, out);
    const std::uint32_t more = Pick(next, 4);
    for (std::uint32_t k = 0; k < more; ++k) {
        out += Operators[Pick(next, odd ? std::size(Operators) : 9)];
        AppendOperand(next, depth, odd, out);
    }
}

template <typename Next>
std::string RandomFormula(Next& next) {
    std::string formula;
    AppendFormula(next, 3, Pick(next, 2) == 0, formula);
    return formula;
}

// Values of "#" as plotted columns and scanned points give them, extremes, and any bits.
template <typename Next>
long double RandomValue(Next& next) {
    static constexpr long double Fixed[] = {
        0,
        -0.0L,
        1,
        -1,
        2,
        -2,
        0.5,
        -0.5,
        30,
        45,
        90,
        180,
        -90,
        1e-5L,
        -1e-5L,
        1e15L,
        1e16L,
        -1e20L,
        1e300L,
        1e-300L,
        1e4000L,
        9000,
        9001,
        -9001,
        0.1L,
        1e-4L,
        1e-3L,
        0x1p63L,
        -0x1p63L,
        1.0L / 3,
        57.2957795130823L,
    };
    const auto wide = [&] { return (std::uint64_t{next()} << 32) | next(); };
    switch (Pick(next, 6)) {
        case 0:
            return Fixed[Pick(next, std::size(Fixed))];
        case 1:  // a point of a scan at step 0,00001
            return static_cast<double>(static_cast<std::int64_t>(Pick(next, 20000001)) - 10000000) /
                   1e5;
        case 2:  // a plotted column: two decimals
            return (static_cast<long double>(Pick(next, 200001)) - 100000) / 100.0L;
        case 3:  // small whole numbers and halves
            return (static_cast<long double>(Pick(next, 2001)) - 1000) / 2;
        case 4: {  // any finite double
            double x = 0;
            const std::uint64_t bits = wide();
            std::memcpy(&x, &bits, sizeof x);
            return std::isfinite(x) ? x : 0.25;
        }
        default: {  // an extended value of moderate or wide magnitude
            const long double mantissa = static_cast<long double>(wide() >> 1) * 0x1p-63L;
            const int exponent = static_cast<int>(Pick(next, 241)) - 120;
            return (Pick(next, 2) != 0 ? -1 : 1) * std::ldexp(mantissa, exponent);
        }
    }
}

// A context with the user functions the formulas call.
inline EngineContext ContextWithFunctions(AngleUnit angleMode) {
    EngineContext context;
    context.AngleMode = angleMode;
    auto define = [&](std::size_t k, const char* name, const char* formula, ArgumentRange kind,
                      double lower, double upper) {
        OperatorEntry& entry = context.Functions.Entries[k];
        entry.Name = name;
        entry.Formula = formula;
        entry.RangeKind = kind;
        entry.LowerLimit = lower;
        entry.UpperLimit = upper;
    };
    define(0, "f", "#*#", Interval, -1e300, 1e300);
    define(1, "g", "-#+1", TwoSpans, 0, 1);
    define(2, "h", "sin(#)+f(#)^2", Interval, -100, 100);
    return context;
}

// Everything a caller can see of one evaluation.
struct Outcome {
    std::string failure;  // the message of ConversionError or ArithmeticFault, else empty
    std::string text;
    std::string errorText;
    std::string numberFailure;  // what reading the text failed with
    unsigned char number[10] = {};

    bool operator==(const Outcome& other) const {
        return failure == other.failure && text == other.text && errorText == other.errorText &&
               numberFailure == other.numberFailure &&
               std::memcmp(number, other.number, sizeof number) == 0;
    }
};

template <typename Evaluate, typename Read>
Outcome Observe(EngineContext& context, Evaluate evaluate, Read read) {
    Outcome outcome;
    context.ErrorText = IdleErrorText;
    try {
        outcome.text = evaluate();
    } catch (const ConversionError& failure) {
        outcome.failure = failure.what();
    } catch (const ArithmeticFault& failure) {
        outcome.failure = failure.what();
    }
    outcome.errorText = context.ErrorText;
    if (outcome.failure.empty() && outcome.text != ErrorMark) {
        try {
            const long double number = read(outcome.text);
            std::memcpy(outcome.number, &number, sizeof outcome.number);
        } catch (const ConversionError& failure) {
            outcome.numberFailure = failure.what();
        }
    }
    return outcome;
}

// The engine's outcome for the formula at x, and the prepared formula's.
inline Outcome ByEngine(EngineContext& context, const std::string& formula, long double x) {
    return Observe(
        context,
        [&] {
            return EvaluateExpression(context, PrepareExpression(SubstituteUnknown(formula, x)));
        },
        [](const std::string& text) { return ReadNumber(text); });
}

inline Outcome ByPrepared(EngineContext& context, const PreparedFormula& prepared, long double x) {
    FormulaResult result;
    return Observe(
        context,
        [&] {
            prepared.Evaluate(context, x, result);
            return result.Text();
        },
        [&](const std::string&) { return result.Number(); });
}

inline std::string Describe(const Outcome& outcome) {
    return "failure '" + outcome.failure + "' text '" + outcome.text + "' ErrorText '" +
           outcome.errorText + "' number failure '" + outcome.numberFailure + "'";
}

}  // namespace tsifrant::differential
