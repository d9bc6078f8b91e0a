// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Random formulas in "#" and values for them, and the comparison of a prepared formula with the
// engine at one value; random expression texts, short and long, and the comparison of the text
// engine with its reference: the differential fuzz targets and tests share them.
// The formulas follow the engine fuzzer's pieces: numbers, the five operators, brackets, signs,
// the fourteen built-ins, user functions, and odd pieces the preparation must hand back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bracket_evaluator.h"
#include "engine_context.h"
#include "faults.h"
#include "marks.h"
#include "number_text.h"
#include "outcome.h"
#include "prepared_formula.h"
#include "refusals.h"
#include "substitute_unknown.h"
#include "substitution.h"
#include "text_engine_reference.h"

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
    "pi",
    "\u03c0",
    "e",
};
inline constexpr const char* Builtins[] = {"int",    "sin", "cos", "abs",    "log",
                                           "logbi",  "lns", "tan", "arctan", "arcsin",
                                           "arccos", "sqr", "spi", "exp"};
// Literals of more digits than a number text keeps, raised: after a "-" the engine writes the
// base's magnitude again before it raises it, so the base is rounded to fifteen digits.
inline constexpr const char* LongLiterals[] = {"1,23456789012345678", "0,333333333333333333",
                                               "123456789012345678", "2,71828182845904523536"};
inline constexpr const char* LiteralExponents[] = {"2", "3", "#", "0,5", "-2"};
// User functions of the contexts, and a name no entry has.
inline constexpr const char* UserNames[] = {"f", "g", "h", "q"};
inline constexpr const char* OddPieces[] = {
    "-#",  "+#",   "--#",  "-(#)", "-(-#)", "#,5",   "",       "1e5",  "E",     " ",       ".5",
    "2.5", ",5",   "#(",   ")",    "~",     "2(#)",  "(#)(#)", "sin#", "A(#)",  ",sin(#)", "#E2",
    "-0",  "(-0)", "1E-5", "-(",   "#e2",   "1e5e5", "e",      "1e-",  "2e+-1", "1e-(",    "1e(",
    "pi#", "e#",   "#pi",  "2pi",  "pi(#)", "#e",    "2e#",    "epi",  ",e",    "(#)e5",   "2,e",
};

// Gives a whole number below bound from the source of choices.
template <typename Next>
std::uint32_t Pick(Next& next, std::uint32_t bound) {
    return next() % bound;
}

// odd: whether signs anywhere, user functions and odd pieces take part; without them the
// formulas are of the form the preparation computes itself.
template <typename Next>
void AppendFormula(Next& next, int depth, bool odd, std::string& out);

template <typename Next>
void AppendOperand(Next& next, int depth, bool odd, std::string& out) {
    std::uint32_t choice = Pick(next, depth > 0 ? 14 : 7);
    // Without odd pieces a sign stands only where the preparation computes it: at the start,
    // after "(" or an operator.
    const bool signable =
        out.empty() || std::string_view("(*/^+-").find(out.back()) != std::string_view::npos;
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
            if (Pick(next, 2) == 0) {
                out += LongLiterals[Pick(next, std::size(LongLiterals))];
                out += '^';
                out += LiteralExponents[Pick(next, std::size(LiteralExponents))];
                return;
            }
            [[fallthrough]];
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

// A user function's entry as the tables below give it.
struct FunctionEntry {
    const char* name;
    const char* formula;
    ArgumentRange kind;
    double lower;
    double upper;
};

inline void DefineFunction(OperatorTable& table, std::size_t k, const FunctionEntry& function) {
    OperatorEntry& entry = table.Entries[k];
    entry.Name = function.name;
    entry.Formula = function.formula;
    entry.RangeKind = function.kind;
    entry.LowerLimit = function.lower;
    entry.UpperLimit = function.upper;
}

// A context with the user functions the formulas call.
inline EngineContext ContextWithFunctions(AngleUnit angleMode) {
    EngineContext context;
    context.AngleMode = angleMode;
    auto define = [&](std::size_t k, const char* name, const char* formula, ArgumentRange kind,
                      double lower, double upper) {
        DefineFunction(context.Functions, k, {name, formula, kind, lower, upper});
    };
    define(0, "f", "#*#", Interval, -1e300, 1e300);
    define(1, "g", "-#+1", TwoSpans, 0, 1);
    define(2, "h", "sin(#)+f(#)^2", Interval, -100, 100);
    return context;
}

// Tables of user functions for formulas that call them, by number below CallTableCount: the
// functions of ContextWithFunctions; and functions that call others, call themselves directly
// or through another, refuse every argument (a NaN limit) or a span of them, are found past an
// entry that cannot be called, give a value the text alone writes (a constant, a sign before
// the value) or share a built-in's name or that of e.
inline constexpr int CallTableCount = 2;
inline EngineContext ContextWithCalls(AngleUnit angleMode, int table) {
    EngineContext context = ContextWithFunctions(angleMode);
    if (table == 0) {
        return context;
    }
    context.Functions = {};
    auto define = [&](std::size_t k, const char* name, const char* formula, ArgumentRange kind,
                      double lower, double upper) {
        DefineFunction(context.Functions, k, {name, formula, kind, lower, upper});
    };
    define(0, "f", "#*1000", ArgumentRange{0}, 0, 0);
    define(1, "f", "#^2+1", Interval, -1e6, 1e6);
    define(2, "g", "f(#)*2-#", TwoSpans, -1, 1);
    define(3, "h", "h(#)+1", Interval, -1e300, 1e300);
    define(4, "p", "r(#)-1", Interval, -1e300, 1e300);
    define(5, "r", "2*p(#)", Interval, -1e300, 1e300);
    define(6, "q", "-(#)", Interval, -1e300, 1e300);
    define(7, "s", "2,50", Interval, -1e300, 1e300);
    define(8, "t", "abs(#)^0,5", Interval, std::nan(""), 1);
    define(9, "u", "2*+# - +(g(#)) / (1.5 + sin(#))", Interval, -1e300, 1e300);
    define(10, "k", "sqr(#)/(#-1)+f(#-1)^-2", TwoSpans, -2, -1);
    define(11, "sin", "#", Interval, -1e300, 1e300);
    define(12, "n", "-sin(#)^3", Interval, -1e300, 1e300);
    define(13, "e", "#-pi", Interval, -1e300, 1e300);
    return context;
}

// Names the call tables give functions the preparation compiles, and a built-in's; names of
// functions it leaves to the engine, and a name no entry has.
inline constexpr const char* CallNames[] = {"f", "g", "u", "k", "q", "n", "sin", "e"};
inline constexpr const char* EngineCallNames[] = {"h", "p", "s", "t", "x"};

template <typename Next>
void AppendCallFormula(Next& next, int depth, std::string& out);

// The first numbers, which read alike wherever they stand.
inline constexpr std::uint32_t CleanNumbers = 17;

// Operands of the forms the preparation computes, calls of user functions, and signs "-" and
// "+" at the start, after "(" and after operators.
template <typename Next>
void AppendCallOperand(Next& next, int depth, std::string& out) {
    const bool signable =
        out.empty() || std::string_view("(*/^+-").find(out.back()) != std::string_view::npos;
    switch (Pick(next, depth > 0 ? 11 : 4)) {
        case 0:
        case 1:
            out += '#';
            return;
        case 2:
            out += Numbers[Pick(next, CleanNumbers)];
            return;
        case 3:
            if (!signable) {
                out += '#';
                return;
            }
            out += Pick(next, 2) == 0 ? '+' : '-';
            if (depth == 0 || Pick(next, 2) == 0) {
                out += '#';
                return;
            }
            out += '(';
            AppendCallFormula(next, depth - 1, out);
            out += ')';
            return;
        case 4:
        case 5:
            out += '(';
            AppendCallFormula(next, depth - 1, out);
            out += ')';
            return;
        case 6:
            out += Builtins[Pick(next, std::size(Builtins))];
            out += '(';
            AppendCallFormula(next, depth - 1, out);
            out += ')';
            return;
        default:
            out += Pick(next, 8) == 0 ? EngineCallNames[Pick(next, std::size(EngineCallNames))]
                                      : CallNames[Pick(next, std::size(CallNames))];
            out += '(';
            AppendCallFormula(next, depth - 1, out);
            out += ')';
            return;
    }
}

template <typename Next>
void AppendCallFormula(Next& next, int depth, std::string& out) {
    static constexpr const char* Operators[] = {"+", "-", "*", "/", "^", "*", "^", "*-", "^-"};
    AppendCallOperand(next, depth, out);
    const std::uint32_t more = Pick(next, 3);
    for (std::uint32_t k = 0; k < more; ++k) {
        out += Operators[Pick(next, std::size(Operators))];
        AppendCallOperand(next, depth, out);
    }
}

template <typename Next>
std::string RandomCallFormula(Next& next) {
    std::string formula;
    AppendCallFormula(next, 2, formula);
    return formula;
}

// What an evaluation tells its caller, in the words of the engine's reference: the value's text
// or ErrorMark, and the refusal's message as ErrorText holds it (IdleErrorText for a refusal
// without a message of its own).
struct Told {
    std::string text;
    std::string errorText = reference::IdleErrorText;
};

inline Told AsReferenceTells(const tsifrant::Outcome& result) {
    if (!result.IsRefused()) {
        return {result.Text()};
    }
    if (result.Reason() == Refusal::Unexplained) {
        return {std::string(ErrorMark)};
    }
    return {std::string(ErrorMark), std::string(result.Message())};
}

// Everything a caller can see of one evaluation.
struct Outcome {
    std::string failure;  // the message of ConversionError or ArithmeticFault, else empty
    std::string text;
    std::string errorText = reference::IdleErrorText;
    std::string numberFailure;  // what reading the text failed with
    unsigned char number[10] = {};

    bool operator==(const Outcome& other) const {
        return failure == other.failure && text == other.text && errorText == other.errorText &&
               numberFailure == other.numberFailure &&
               std::memcmp(number, other.number, sizeof number) == 0;
    }
};

template <typename Evaluate, typename Read>
Outcome Observe(Evaluate evaluate, Read read) {
    Outcome outcome;
    try {
        Told told = evaluate();
        outcome.text = std::move(told.text);
        outcome.errorText = std::move(told.errorText);
    } catch (const ConversionError& failure) {
        outcome.failure = failure.what();
    } catch (const ArithmeticFault& failure) {
        outcome.failure = failure.what();
    }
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
        [&] {
            return AsReferenceTells(EvaluateExpression(
                context, NormalizeExpressionText(SubstituteUnknown(formula, x))));
        },
        [](const std::string& text) { return ReadNumber(text); });
}

inline Outcome ByPrepared(EngineContext& context, const PreparedFormula& prepared, long double x) {
    FormulaResult result;
    return Observe(
        [&] {
            prepared.Evaluate(context, x, result);
            return AsReferenceTells(result.ToOutcome());
        },
        [&](const std::string&) { return result.Number(); });
}

inline std::string Describe(const Outcome& outcome) {
    return "failure '" + outcome.failure + "' text '" + outcome.text + "' ErrorText '" +
           outcome.errorText + "' number failure '" + outcome.numberFailure + "'";
}

// The engine's and the prepared formula's outcomes for the formula at x, each in its own
// context: empty when they agree, else both described.
inline std::string PreparedDifference(EngineContext& byEngine, EngineContext& byPrepared,
                                      const std::string& formula, const PreparedFormula& prepared,
                                      long double x) {
    const Outcome expected = ByEngine(byEngine, formula, x);
    const Outcome actual = ByPrepared(byPrepared, prepared, x);
    if (actual == expected) {
        return {};
    }
    return "formula «" + formula + "» at " + ToNumberText(x) + "\nengine:   " + Describe(expected) +
           "\nprepared: " + Describe(actual);
}

// Texts for the text engine: formulas with values put in, as every caller gives them; texts
// of loose pieces in any order, brackets the wrong way round included; and long ones, chains of
// many operators and nestings hundreds deep, some with a bracket moved or dropped.

// The user functions of ContextWithFunctions, and bodies the engine must take as they come: one
// that calls itself without end, one whose value holds brackets, one whose value is no number,
// one that calls others several times, one whose value is a power of a bracket, one whose value
// is the failure's mark after a sign.
inline EngineContext ContextForTexts(AngleUnit angleMode) {
    EngineContext context = ContextWithFunctions(angleMode);
    auto define = [&](std::size_t k, const char* name, const char* formula) {
        OperatorEntry& entry = context.Functions.Entries[k];
        entry.Name = name;
        entry.Formula = formula;
        entry.RangeKind = Interval;
        entry.LowerLimit = -1e300;
        entry.UpperLimit = 1e300;
    };
    define(3, "r", "r(#)+1");
    define(4, "w", ")(");
    define(5, "u", "#+1+");
    define(6, "m", "f(#)-g(#)*h(#)");
    define(7, "z", "(#)^-1");
    define(8, "v", "+~");
    define(9, "pi", "#+2");
    return context;
}

inline constexpr const char* TextPieces[] = {
    "1",     "2",      "0",    "0,5",  "10",     "3",    "1E5",  "1e-3", "2,5E-7", "E",  "e",
    ",",     "-",      "+",    "*",    "/",      "^",    "(",    ")",    "(",      ")",  "sin(",
    "cos(",  "abs(",   "sqr(", "log(", "int(",   "exp(", "tan(", "f(",   "g(",     "h(", "r(",
    "w(",    "u(",     "m(",   "z(",   "~",      "x",    "A(",   "[(",   "é",      " ",  ".",
    "#",     "00",     "-(",   ")^2",  ")^-1",   "^-",   "*-",   "--",   "+-",     "1E", "-0",
    "9E307", "1E-320", "2^99", "pi",   "\u03c0", "pi(",  "e(",   "ans",
};
// The first CleanOpenings openings, CleanClosings closings and CleanJoins joins, with formulas
// without odd pieces, give long texts that mostly evaluate to a number.
inline constexpr const char* Openings[] = {
    "(",    "-(",  "2*(", "2-(", "sin(", "abs(", "-2*(", "1/(",  "cos(", "int(", "--(",
    "2*-(", "(-(", "+(",  "2^(", "f(",   "g(",   "r(",   "w(",   "u(",   "z(",   "m(",
    "sqr(", "*(",  "x(",  "A(",  "2+-(", "log(", "^(",   "-2^(", "1E(",  "exp(", "arctan(",
};
inline constexpr std::uint32_t CleanOpenings = 12;
inline constexpr const char* Closings[] = {
    ")",     ")",     ")*3",   ")-1",    ")/-2", ")^-1",   ")+1",  ")^1", ")^2",
    ")^0,5", ")^3^2", ")",     ")^",     ")^+2", ")^-",    ")(",   ")1",  ")^2*4",
    ")/0",   ")+1)",  ")^1E1", ")^-0,5", ")e5",  ")^1e-1", ")-(1",
};
inline constexpr std::uint32_t CleanClosings = 8;
inline constexpr const char* Joins[] = {"+",  "-", "*",  "/",  "*-", "--", "+-",
                                        "/-", "^", "^-", "+(", ")+", "",   "-("};
inline constexpr std::uint32_t CleanJoins = 8;

// A short formula of the kind the prepared formulas are compared on, with a value put in: any
// value, or with the odd pieces left out, a small whole one.
template <typename Next>
std::string SmallExpression(Next& next, int depth, bool odd) {
    std::string formula;
    AppendFormula(next, depth, odd, formula);
    const long double x = odd ? RandomValue(next) : static_cast<long double>(Pick(next, 9)) - 4;
    return SubstituteUnknown(formula, x);
}

template <typename Next>
std::string LoosePieces(Next& next, std::uint32_t count) {
    std::string text;
    for (std::uint32_t k = 0; k < count; ++k) {
        text += TextPieces[Pick(next, std::size(TextPieces))];
    }
    return text;
}

// count openings around a core, each closed again, some levels with more after them.
template <typename Next>
std::string Nesting(Next& next, std::uint32_t count, bool clean) {
    const std::uint32_t openings = clean ? CleanOpenings : std::size(Openings);
    const std::uint32_t closings = clean ? CleanClosings : std::size(Closings);
    const bool plain = Pick(next, 3) == 0;  // one kind of opening all the way
    const char* opening = Openings[Pick(next, openings)];
    std::string text;
    std::vector<std::string> closing;
    for (std::uint32_t k = 0; k < count; ++k) {
        text += plain ? opening : Openings[Pick(next, openings)];
        closing.emplace_back(plain ? ")" : Closings[Pick(next, closings)]);
        if (Pick(next, clean ? 16 : 4) == 0) {
            closing.back() += Joins[Pick(next, 4)];
            closing.back() += SmallExpression(next, 0, !clean);
        }
    }
    text += SmallExpression(next, 1, !clean);
    for (auto level = closing.rbegin(); level != closing.rend(); ++level) {
        text += *level;
    }
    return text;
}

// count small expressions joined by operators.
template <typename Next>
std::string Chain(Next& next, std::uint32_t count, bool clean) {
    const std::uint32_t joins = clean ? CleanJoins : std::size(Joins);
    const bool plain = Pick(next, 3) == 0;  // one operator and digits all the way
    const char* join = Joins[Pick(next, joins)];
    std::string text = SmallExpression(next, 1, !clean);
    for (std::uint32_t k = 1; k < count; ++k) {
        text += plain ? join : Joins[Pick(next, joins)];
        text +=
            plain ? std::string(1, "123"[Pick(next, 3)]) : SmallExpression(next, !clean, !clean);
    }
    return text;
}

// A bracket moved elsewhere, or swapped with another character; now and then one dropped or
// added.
template <typename Next>
void Disturb(Next& next, std::string& text) {
    if (text.empty()) {
        return;
    }
    const auto at = [&] { return Pick(next, static_cast<std::uint32_t>(text.size())); };
    const std::size_t from = at();
    const bool bracket = text[from] == '(' || text[from] == ')';
    switch (Pick(next, 8)) {
        case 0:
            text.insert(from, 1, "()"[Pick(next, 2)]);
            return;
        case 1:
            if (bracket) {
                text.erase(from, 1);
            }
            return;
        case 2:
        case 3:
        case 4:
            if (bracket) {
                const char c = text[from];
                text.erase(from, 1);
                text.insert(Pick(next, static_cast<std::uint32_t>(text.size() + 1)), 1, c);
            }
            return;
        default:
            std::swap(text[from], text[at()]);
            return;
    }
}

// Brackets put in at random places until as many "(" as ")" stand in the text.
template <typename Next>
void Balance(Next& next, std::string& text) {
    long difference = 0;
    for (const char c : text) {
        difference += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    for (; difference != 0; difference += difference > 0 ? -1 : 1) {
        const std::size_t at = Pick(next, static_cast<std::uint32_t>(text.size() + 1));
        text.insert(at, 1, difference > 0 ? ')' : '(');
    }
}

// One expression text; long ones (hundreds of operators or levels) now and then.
template <typename Next>
std::string RandomExpression(Next& next) {
    const bool isLong = Pick(next, 16) == 0;
    const bool clean = Pick(next, 2) == 0;
    std::string text;
    switch (Pick(next, 5)) {
        case 0:
        case 1:
            text = SmallExpression(next, 3, !clean);
            break;
        case 2:
            text = LoosePieces(next, 1 + Pick(next, isLong ? 400 : 24));
            break;
        case 3:
            text = Nesting(next, 1 + Pick(next, isLong ? 600 : 12), clean);
            break;
        default:
            text = Chain(next, 2 + Pick(next, isLong ? 600 : 12), clean);
            break;
    }
    for (std::uint32_t k = Pick(next, clean ? 6 : 8); k > 4; --k) {
        Disturb(next, text);
    }
    if (Pick(next, 8) != 0) {
        Balance(next, text);
    }
    return Pick(next, 4) == 0 ? text : NormalizeExpressionText(text);
}

// Everything a caller sees of one evaluation by the text engine, the call limits' counts
// included.
struct TextOutcome {
    Outcome outcome;
    int callDepth = 0;
    long calls = 0;

    bool operator==(const TextOutcome& other) const = default;
};

template <typename Context, typename Evaluate>
TextOutcome ObserveText(const Context& context, Evaluate evaluate) {
    TextOutcome outcome;
    outcome.outcome = Observe(evaluate, [](const std::string& text) { return ReadNumber(text); });
    outcome.callDepth = context.CallDepth;
    outcome.calls = context.CallsInEvaluation;
    return outcome;
}

inline TextOutcome ByTextEngine(EngineContext& context, const std::string& text) {
    return ObserveText(
        context, [&] { return AsReferenceTells(EvaluateExpression(context, std::string(text))); });
}

inline TextOutcome ByReference(reference::Context& context, const std::string& text) {
    return ObserveText(context, [&] {
        context.ErrorText = reference::IdleErrorText;
        std::string result = reference::EvaluateExpression(context, std::string(text));
        return Told{std::move(result), context.ErrorText};
    });
}

inline std::string Describe(const TextOutcome& outcome) {
    return Describe(outcome.outcome) + " depth " + std::to_string(outcome.callDepth) + " calls " +
           std::to_string(outcome.calls);
}

}  // namespace tsifrant::differential
