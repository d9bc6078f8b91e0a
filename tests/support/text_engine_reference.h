// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text engine as it was before long expressions were evaluated in linear time: the
// innermost pair found by walking back from the last ")" on every pass, every bracket value and
// every operator's result spliced into one string, and function bodies evaluated the same way.
// The faster engine must give the same value or refusal (the message this engine leaves in
// ErrorText, or none for a refusal it gives no message) and the same failure for every
// expression; the differential test and fuzz target compare them.

#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "bracket_evaluator.h"
#include "builtins.h"
#include "checked_arithmetic.h"
#include "engine_context.h"
#include "faults.h"
#include "function_call.h"
#include "marks.h"
#include "number_text.h"
#include "operator_table.h"
#include "power.h"
#include "refusals.h"
#include "rounding.h"
#include "scanners.h"
#include "substitution.h"

namespace tsifrant::reference {

// The context as the engine had it then: its settings, functions and call limits, and the
// texts it wrote for its callers to read: the latest refusal's message and the function body.
inline constexpr char IdleErrorText[] = " ";

// Evaluates an expression text by rewriting it until one number text or ErrorMark is left.
// EvaluateExpression puts in the constants, refuses malformed texts, then reduces one bracket pair
// at a time: EvaluateFlatInPlace works out its inside and SpliceBracketValue puts the value back,
// calling a function when a name stands before the bracket. A user function re-enters
// EvaluateExpression with its body, so one Context carries the call depth, call count and latest
// message through the whole recursion. Nothing here sets ErrorText back to IdleErrorText, so a
// message stays until a later refusal replaces it.
struct Context {
    explicit Context(const EngineContext& engine)
        : AngleMode(engine.AngleMode),
          Functions(engine.Functions),
          CallDepth(engine.CallDepth),
          CallsInEvaluation(engine.CallsInEvaluation) {}

    std::string ErrorText = IdleErrorText;  // message of the latest refusal
    AngleUnit AngleMode = Degrees;
    OperatorTable Functions;
    std::string FunctionBodyText;    // the user function body being evaluated
    std::string FunctionBodyResult;  // value of the last evaluated body, or ErrorMark
    int CallDepth = 0;
    long CallsInEvaluation = 0;
};

// Declared ahead because CallUserFunction evaluates a function's body through it, which makes the
// two mutually recursive.
inline std::string EvaluateExpression(Context& context, std::string&& input);

// The flat evaluation.

inline bool IsPower(char c) {
    return c == '^';
}
inline bool IsProduct(char c) {
    return c == '*' || c == '/';
}

// Gives the one-based position of the leftmost operator of the stage, or 0 when there is none. The
// search starts at the second character, since a sign or operator in first place has no left
// operand. Taking the leftmost first makes equal operators group from the left: "2^3^2" becomes
// "8^2", then "64".
template <typename Stage>
std::size_t FindStageOperator(std::string_view text, Stage isOperator) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        if (isOperator(text[k - 1])) {
            return k;
        }
    }
    return 0;
}

// Same positions as FindStageOperator, but a sign after an exponent letter belongs to the number:
// in "1E+5+2" the result is 5, not 3.
inline std::size_t FindSumOperator(std::string_view text) {
    for (std::size_t k = 2; k <= text.size(); ++k) {
        const char c = text[k - 1];
        if ((c == '+' || c == '-') && !IsExponentLetter(text[k - 2])) {
            return k;
        }
    }
    return 0;
}

// Works in long double; OperatorResult narrows the value afterwards. Division is the default case,
// so op must be one of the five operators.
inline long double Compute(long double x, long double y, char op) {
    switch (op) {
        case '^':
            return PowerOf(x, y);
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        default:
            return CheckedQuotient(x, y);
    }
}

// One character more than a number text, for the "+" that OperatorResult may put in front.
inline constexpr std::size_t ResultCapacity = NumberTextCapacity + 1;

// Gives no value when an operand is missing or could not be scanned. The returned text lies in
// buffer, so it must be used while the caller's buffer is still alive.
inline std::optional<std::string_view> OperatorResult(const ScanResult& left,
                                                      const ScanResult& right, char op,
                                                      std::span<char, ResultCapacity> buffer) {
    if (left.Piece == ErrorMark || right.Piece == ErrorMark || left.Piece.empty() ||
        right.Piece.empty()) {
        return std::nullopt;
    }
    const long double x = ReadNumber(left.Piece);
    const long double y = ReadNumber(right.Piece);
    const double v = NarrowToDouble(Compute(x, y, op));
    std::size_t length = 0;
    // The left operand took its minus sign with it, so a result that is not negative would run
    // into the digits before it. In "5-2*-3" the operand is "-2" and the rest "5": without the "+"
    // the text would become "56" instead of "5+6".
    if ((op == '*' || op == '/') && std::signbit(x) && !(v < 0) && !left.Rest.empty() &&
        IsNumberChar(left.Rest.back())) {
        buffer[length++] = '+';
    }
    length += WriteNumberText(v, buffer.data() + length);
    return std::string_view(buffer.data(), length);
}

// Runs three stages in order of precedence: powers, then products and quotients, then sums. Each
// step replaces one operator and its operands by the result and searches again from the start. A
// failure leaves exactly ErrorMark in text, which callers compare against; a text without
// operators stays as it was.
inline void EvaluateFlatInPlace(Context& context, std::string& text) {
    // One budget shared by all three stages, so that the rewriting ends whatever the splices
    // produce. A text of 10 characters gets 104 steps.
    std::size_t passes = 4 * text.size() + 64;
    auto step = [&](const ScanResult& left, const ScanResult& right, char op,
                    std::string_view sign) {
        char buffer[ResultCapacity];
        const auto result = OperatorResult(left, right, op, buffer);
        if (!result || passes-- == 0) {
            text.assign(ErrorMark);
            return false;
        }
        // Rest is what lies outside the operand: the text before the left one, the text after the
        // right one. In "2*3+4" the lengths are 0 and 2, so characters 0 to 3 are replaced and
        // "6+4" remains. Both bounds are taken before the replacement, because the scan results
        // view the text being changed.
        const std::size_t from = left.Rest.size();
        const std::size_t to = text.size() - right.Rest.size();
        text.replace(from, to - from, *result);
        text.insert(from, sign);
        return true;
    };
    while (std::size_t p = FindStageOperator(text, IsPower)) {
        ScanResult left = ScanLeftOperand(text, p);
        const long double base = ReadNumber(left.Piece);
        char magnitude[NumberTextCapacity];
        std::string_view sign;
        // A minus sign binds weaker than the power: the magnitude is raised and the sign put back
        // in front, so "-2^2" gives "-4". left.Rest still ends before the sign, so the old sign is
        // replaced too. The magnitude buffer must outlive the call of step, which reads it through
        // left.Piece.
        if (std::signbit(base)) {
            sign = "-";
            left.Piece = std::string_view(magnitude, WriteNumberText(std::fabs(base), magnitude));
        }
        if (!step(left, ScanRightOperand(text, p), '^', sign)) {
            return;
        }
    }
    while (std::size_t p = FindStageOperator(text, IsProduct)) {
        const ScanResult right = ScanRightOperand(text, p);
        // Only an operand spelt exactly "0" gets this message; every other divisor goes on to
        // CheckedQuotient.
        if (text[p - 1] == '/' && right.Piece == "0") {
            context.ErrorText = RefusalText(Refusal::DivisionByZero);
            text.assign(ErrorMark);
            return;
        }
        if (!step(ScanLeftOperand(text, p), right, text[p - 1], {})) {
            return;
        }
    }
    while (std::size_t p = FindSumOperator(text)) {
        if (!step(ScanLeftOperand(text, p), ScanRightOperand(text, p), text[p - 1], {})) {
            return;
        }
    }
}

// The function calls.

inline constexpr long double Pi = std::numbers::pi_v<long double>;
inline constexpr long double TwoTo63 = 9223372036854775808.0L;

// The brackets keep a negative value apart from the operator before it: "3-" followed by a bare
// "-0,5" would put two signs together. The bracket loop in EvaluateExpression then reduces the new
// pair like any other.
inline void Bracketed(std::string& result, long double value) {
    char text[BracketedNumberTextCapacity];
    result.assign(text, WriteBracketedNumberText(value, text));
}

// Used for abs and sqr, whose values are not negative and so need no brackets.
inline void Plain(std::string& result, long double value) {
    char text[NumberTextCapacity];
    result.assign(text, WriteNumberText(value, text));
}

// Sets the message and the mark together. Places that assign ErrorMark alone are refusals without
// a message and leave ErrorText as it was.
inline void Refuse(std::string& result, Context& context, Refusal refusal) {
    context.ErrorText = RefusalText(refusal);
    result.assign(ErrorMark);
}

// From 2^63 on the sine and the cosine are both taken as 0. For the cosine this also makes the
// tangent of such an argument a refusal, since CallFunction tests it for 0.
inline long double Sine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::sin(r);
}
inline long double Cosine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::cos(r);
}

// Lowers the depth again on every way out of the scope, an exception included. It cannot be
// copied, because a second destructor would lower the depth twice.
class CallDepthGuard {
  public:
    explicit CallDepthGuard(Context& context) : context_(context) { ++context_.CallDepth; }
    ~CallDepthGuard() { --context_.CallDepth; }
    CallDepthGuard(const CallDepthGuard&) = delete;
    CallDepthGuard& operator=(const CallDepthGuard&) = delete;

  private:
    Context& context_;
};

// The checks run in a fixed order, name, argument range, depth, number of calls, and the first
// that fails decides the message.
inline void CallUserFunction(Context& context, std::string_view name, std::string_view arg,
                             std::string& result) {
    const auto index = name.empty() ? std::nullopt : FindCallableFunction(context.Functions, name);
    if (!index) {
        return Refuse(result, context, Refusal::UnknownFunction);
    }
    const OperatorEntry& entry = context.Functions.Entries[*index];
    const long double x = ReadNumber(arg);
    // The limits themselves are allowed in both kinds: with 1 and 10, Interval takes 1 to 10, the
    // other kind takes up to 1 and from 10 on. A NaN argument fails either test.
    const bool allowed = entry.RangeKind == Interval
                             ? (entry.LowerLimit <= x && x <= entry.UpperLimit)
                             : (x <= entry.LowerLimit || x >= entry.UpperLimit);
    if (!allowed) {
        Refuse(result, context, Refusal::ArgumentOutOfRange);
        // The message names the function and the arguments it takes, when its limits are
        // numbers.
        if (std::isfinite(entry.LowerLimit) && std::isfinite(entry.UpperLimit)) {
            context.ErrorText = entry.Name + ": " + ArgumentRangeText(entry);
        }
        return;
    }
    // The count covers one outermost call with everything nested in it. In "f(1)+f(2)" each call
    // starts again from zero.
    if (context.CallDepth == 0) {
        context.CallsInEvaluation = 0;
    }
    // Stops a function that calls itself, directly or through others, before the recursion can use
    // up the stack.
    if (context.CallDepth >= MaxCallDepth) {
        return Refuse(result, context, Refusal::NestingTooDeep);
    }
    if (++context.CallsInEvaluation > MaxCallsInEvaluation) {
        return Refuse(result, context, Refusal::TooManyCalls);
    }
    // The brackets keep a negative argument whole: "#^2" with "-3" becomes "(-3)^2", which is 9,
    // while "-3^2" would be -9.
    const std::string body = ReplaceUnknown(entry.Formula, "(" + std::string(arg) + ")");
    // Nested calls overwrite this text. It is cleared only after a body gives a value, so a body
    // that is refused leaves its text here.
    context.FunctionBodyText = body;
    {
        CallDepthGuard depth(context);
        // Nested calls write to the same field, but they have finished by the time this assignment
        // happens, so the value read below belongs to this call.
        context.FunctionBodyResult =
            reference::EvaluateExpression(context, NormalizeExpressionText(body));
    }
    if (context.FunctionBodyResult == ErrorMark) {
        result.assign(ErrorMark);
        return;
    }
    context.FunctionBodyText.clear();
    std::string_view value = context.FunctionBodyResult;
    // A body can end with a leading "+", which OperatorResult or SpliceBracketValue put there;
    // spliced after "2-" it would leave two signs in a row.
    if (!value.empty() && value[0] == '+') {
        value.remove_prefix(1);
    }
    result.assign(value);
}

// Angles in degrees are reduced as the built-ins reduce them, before the text rules below.
inline bool CallDegreeFunction(Context& context, std::string_view name, std::string_view arg,
                               std::string& result) {
    const std::optional<Builtin> function = FindBuiltin(name);
    // False means the call was not handled and result is untouched; CallFunction then goes on by
    // name. In radians the three functions are computed there.
    if (context.AngleMode == Radians || !function ||
        (*function != Builtin::Sin && *function != Builtin::Cos && *function != Builtin::Tan)) {
        return false;
    }
    const BuiltinValue value = CallBuiltin(*function, ReadNumber(arg), Degrees);
    if (value.refusal) {
        Refuse(result, context, *value.refusal);
    } else {
        Bracketed(result, value.value);
    }
    return true;
}

// Tries the degree functions, then the built-in names, and the user's table last, so a user
// function with the name of a built-in is not reached. Either a value text or ErrorMark ends up in
// result.
inline void CallFunction(Context& context, std::string_view name, std::string_view arg,
                         std::string& result) {
    if (CallDegreeFunction(context, name, arg, result)) {
        return;
    }
    long double arcFactor = 1;
    if (context.AngleMode != Radians) {
        // The argument is read first in degrees, whatever the name.
        ReadNumber(arg);
        // The factor goes through its number text and back, so it has only the digits that text
        // keeps. Using 180 / Pi directly could change the last digits of the inverse functions.
        static const long double DegreesPerRadian = ReadNumber(ToNumberText(180 / Pi));
        arcFactor = DegreesPerRadian;
    }
    // Read only in the branch that needs it: in radians an unknown name is refused without its
    // argument being read.
    auto x = [&] { return ReadNumber(arg); };

    // Cuts toward zero: -2,7 gives -2, not -3.
    if (name == "int") {
        return Bracketed(result, std::trunc(x()));
    }
    if (name == "sin") {
        return Bracketed(result, Sine(x()));
    }
    if (name == "cos") {
        return Bracketed(result, Cosine(x()));
    }
    if (name == "abs") {
        return Plain(result, std::fabs(x()));
    }
    // The bases are 10, 2 and e: log(100) is 2, logbi(8) is 3. The check comes first, as zero and
    // negative numbers have no real logarithm.
    if (name == "log" || name == "logbi" || name == "lns") {
        const long double v = x();
        if (v <= 0) {
            return Refuse(result, context, Refusal::LogarithmDomain);
        }
        return Bracketed(result, name == "log"     ? std::log10(v)
                                 : name == "logbi" ? std::log2(v)
                                                   : std::log(v));
    }
    // Reached in radians only, since CallDegreeFunction has already answered for degrees.
    if (name == "tan") {
        const long double radians = x();
        if (Cosine(radians) == 0 || std::fabs(radians) > ReadNumber("9E19")) {
            return Refuse(result, context, Refusal::TangentDomain);
        }
        return Bracketed(result, std::tan(radians));
    }
    if (name == "arctan") {
        return Bracketed(result, std::atan(x()) * arcFactor);
    }
    if (name == "arcsin" || name == "arccos") {
        const long double v = x();
        if (v < -1 || v > 1) {
            return Refuse(result, context, Refusal::ArcsineDomain);
        }
        // The range check above keeps the root's argument from going negative. atan2 also copes
        // with the ends, where one side is 0: arcsin(1) is atan2(1, 0), that is π/2, and
        // arccos(-1) is atan2(0, -1), that is π.
        const long double side = std::sqrt(1 - v * v);
        const long double angle = name == "arcsin" ? std::atan2(v, side) : std::atan2(side, v);
        return Bracketed(result, angle * arcFactor);
    }
    if (name == "sqr") {
        const long double v = x();
        if (v < 0) {
            return Refuse(result, context, Refusal::NegativeRoot);
        }
        return Plain(result, std::sqrt(v));
    }
    // spi raises π to the argument, exp raises e. An argument of exactly 9000 in size is still
    // accepted.
    if (name == "spi" || name == "exp") {
        const long double v = x();
        if (std::fabs(v) > ReadNumber("9E3")) {
            return Refuse(result, context, Refusal::ExponentTooLarge);
        }
        return Bracketed(result, name == "spi" ? PowerOf(Pi, v) : std::exp(v));
    }
    return reference::CallUserFunction(context, name, arg, result);
}

// The bracket reduction.

inline bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}
inline bool IsOperator(char c) {
    return c == '^' || c == '*' || c == '/' || c == '+' || c == '-';
}

// Walks back from the last ")", moving close to each further ")" until the first "(" is met, which
// gives the rightmost innermost pair. In "(1+(2*3))" open is 4 and close is 8, both one-based.
// Calls further right are therefore evaluated first, and their refusals are met first. False also
// covers a ")" with no "(" before it.
inline bool FindInnermostPair(std::string_view text, std::size_t& open, std::size_t& close) {
    const std::size_t last = text.rfind(')');
    if (last == std::string_view::npos) {
        return false;
    }
    close = last + 1;
    for (std::size_t m = close - 1; m > 0; --m) {
        if (text[m - 1] == ')') {
            close = m;
        } else if (text[m - 1] == '(') {
            open = m;
            return true;
        }
    }
    return false;
}

inline std::string_view WithoutSign(std::string_view value) {
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        value.remove_prefix(1);
    }
    return value;
}

// Puts value in place of the pair, where i is the one-based position of "(" and tailLength the
// number of characters kept at the end. The character before the bracket decides how signs are
// joined or whether a function is called. value must not view text, which is rewritten here. False
// means text now holds ErrorMark.
inline bool SpliceBracketValue(Context& context, std::string& text, std::size_t i,
                               std::string_view value, std::size_t tailLength,
                               std::string& functionValue) {
    auto put = [&](std::size_t restLength, char sign, std::string_view piece) {
        text.replace(restLength, text.size() - tailLength - restLength, piece);
        if (sign != 0) {
            text.insert(restLength, 1, sign);
        }
        return true;
    };
    if (i == 1) {
        return put(0, 0, value);
    }
    const char c = text[i - 2];
    if (c == '(' || c == '^' || c == '*' || c == '/') {
        return put(i - 1, 0, value);
    }
    if (c == '+' || c == '-') {
        // The sign before the bracket is itself a prefix here, so it is merged with the value's
        // own: "2*-(-3)" becomes "2*3" and "2*-(3)" becomes "2*-3".
        if (i >= 3 && (text[i - 3] == '(' || IsOperator(text[i - 3]))) {
            const bool minus = (c == '-') != std::signbit(ReadNumber(value));
            return put(i - 2, minus ? '-' : 0, WithoutSign(value));
        }
        // The sign joins two terms or opens the text, so a negative value flips it instead of
        // dropping it: "5-(-3)" becomes "5+3" and "5+(-3)" becomes "5-3".
        if (std::signbit(ReadNumber(value))) {
            return put(i - 2, c == '+' ? '-' : '+', value.substr(1));
        }
        return put(i - 1, 0, value);
    }
    if ((c >= 'A' && c <= 'Z') || IsLowerLetter(c) || c == '[') {
        const ScanResult name = ScanFunctionName(text, i - 1);
        const std::size_t restLength = name.Rest.size();
        reference::CallFunction(context, name.Piece, value, functionValue);
        if (functionValue == ErrorMark) {
            text.assign(ErrorMark);
            return false;
        }
        return put(restLength, 0, functionValue);
    }
    // Anything else before a bracket, such as a digit or ")", is refused without a message: "2(3)"
    // is not read as a product.
    text.assign(ErrorMark);
    return false;
}

// «pi», «π» and a standalone «e» put in as their number texts in brackets: a name is a run of
// lower-case letters not followed by "(", and an «e» after a digit or a comma is an exponent.
inline std::string WithConstants(std::string_view text) {
    std::string result;
    for (std::size_t k = 0; k < text.size();) {
        if (text.compare(k, 2, "\xcf\x80") == 0) {
            result += "(3,14159265358979)";
            k += 2;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && IsLowerLetter(text[end])) {
            ++end;
        }
        if (end == k) {
            result += text[k++];
            continue;
        }
        const std::string_view name = text.substr(k, end - k);
        const char before = k > 0 ? text[k - 1] : '\0';
        // The whole run of letters is compared, so the "pi" in "spi(2)" stays part of the name.
        // The constants come in brackets, so a digit glued to them is refused like one glued to
        // any bracket: "2pi" becomes a "2" directly before "(".
        const bool standalone = end == text.size() || text[end] != '(';
        if (standalone && name == "pi") {
            result += "(3,14159265358979)";
        } else if (standalone && name == "e" &&
                   !((before >= '0' && before <= '9') || before == ',')) {
            result += "(2,71828182845905)";
        } else {
            result += name;
        }
        k = end;
    }
    return result;
}

// A number glued to a bracket's value, «(2)3», or an exponent letter without digits, «2e+»;
// both are refused before anything is reduced.
inline bool HasGluedNumber(std::string_view text) {
    const std::string_view glued = "0123456789,Ee";
    for (std::size_t k = text.find(')'); k != std::string_view::npos; k = text.find(')', k + 1)) {
        if (k + 1 < text.size() && glued.find(text[k + 1]) != std::string_view::npos) {
            return true;
        }
    }
    for (std::size_t k = 1; k < text.size(); ++k) {
        const char before = text[k - 1];
        if ((text[k] != 'E' && text[k] != 'e') ||
            !((before >= '0' && before <= '9') || before == ',')) {
            continue;
        }
        std::string_view exponent = text.substr(k + 1);
        if (!exponent.empty() && IsLowerLetter(exponent[0])) {
            continue;  // a name begins: «2exp(1)»
        }
        // One sign may precede the digits: "2e-3" passes, "2e+" and "2e*3" are refused.
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            exponent.remove_prefix(1);
        }
        if (exponent.empty() || exponent[0] < '0' || exponent[0] > '9') {
            return true;
        }
    }
    return false;
}

// Expects a text already prepared by NormalizeExpressionText, as CallUserFunction passes it. Gives
// the value's text or ErrorMark; whether there is a message depends on which check refused.
inline std::string EvaluateExpression(Context& context, std::string&& input) {
    std::string text = WithConstants(input);
    // Only the numbers of brackets are compared, not their order, so ")(" gets past this check.
    std::size_t opening = 0;
    std::size_t closing = 0;
    for (const char c : text) {
        opening += c == '(';
        closing += c == ')';
    }
    if (opening > closing) {
        context.ErrorText = RefusalText(Refusal::MissingClosingBracket);
        return std::string(ErrorMark);
    }
    if (closing > opening) {
        context.ErrorText = RefusalText(Refusal::MissingOpeningBracket);
        return std::string(ErrorMark);
    }
    if (HasGluedNumber(text)) {
        return std::string(ErrorMark);
    }
    // Limits the bracket passes. The pairs counted above are not a bound, because a function's
    // value can come back in brackets and add a pair.
    std::size_t passes = text.size() + 64;
    std::string inner;
    std::string functionValue;
    std::size_t i = 0;
    std::size_t j = 0;
    while (FindInnermostPair(text, i, j)) {
        if (passes-- == 0) {
            return std::string(ErrorMark);
        }
        inner.assign(text, i, j - i - 1);
        reference::EvaluateFlatInPlace(context, inner);
        if (inner == ErrorMark) {
            return inner;
        }
        std::string_view value = inner;
        std::size_t tailLength = text.size() - j;
        char power[NumberTextCapacity];
        // A power right after the bracket is applied here, while the value is still whole:
        // "(-2)^2" must give 4, but splicing first would leave "-2^2", which is -4. After a
        // function's bracket it must wait, since in "abs(-2)^2" the power belongs to the
        // function's value, not to its argument.
        if (j < text.size() && text[j] == '^' && (i == 1 || !IsLowerLetter(text[i - 2]))) {
            const long double base = ReadNumber(value);
            // A negative base takes whole exponents only; "(-8)^0,5" is refused without a message.
            if (base < 0) {
                const long double exponent = ReadNumber(ScanRightOperand(text, j + 1).Piece);
                if (std::trunc(exponent) != exponent) {
                    return std::string(ErrorMark);
                }
            }
            const ScanResult exponent = ScanRightOperand(text, j + 1);
            if (exponent.Piece == ErrorMark) {
                context.ErrorText = RefusalText(Refusal::BadExponent);
                return std::string(ErrorMark);
            }
            // The tail now starts after the exponent, so the splice replaces the pair and its
            // power together: in "(-2)^2+1" the kept tail is "+1" and the text becomes "4+1".
            tailLength = exponent.Rest.size();
            value = std::string_view(
                power, WriteNumberText(PowerOf(base, ReadNumber(exponent.Piece)), power));
        }
        if (!reference::SpliceBracketValue(context, text, i, value, tailLength, functionValue)) {
            return text;
        }
    }
    // With no pair left, the remaining text is a flat expression, and its result, a value or
    // ErrorMark, is the answer.
    reference::EvaluateFlatInPlace(context, text);
    return text;
}

}  // namespace tsifrant::reference
