// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_call.h"

#include <cmath>
#include <numbers>

#include "bracket_evaluator.h"
#include "faults.h"
#include "marks.h"
#include "number_text.h"
#include "power.h"
#include "refusals.h"
#include "substitution.h"

namespace tsifrant {
namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double TwoTo63 = 9223372036854775808.0L;

std::optional<Refusal> Bracketed(std::string& result, long double value) {
    char text[BracketedNumberTextCapacity];
    result.assign(text, WriteBracketedNumberText(value, text));
    return std::nullopt;
}

std::optional<Refusal> Plain(std::string& result, long double value) {
    char text[NumberTextCapacity];
    result.assign(text, WriteNumberText(value, text));
    return std::nullopt;
}

// Takes the same places as the two above, so that every case of a call reads alike; a
// refused call writes no value.
std::optional<Refusal> Refuse(std::string&, EngineContext&, Refusal refusal) {
    return refusal;
}

// The sine and cosine of the floating-point unit leave arguments of 2^63 and more alone; the
// engine counts them as 0.
long double Sine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::sin(r);
}
long double Cosine(long double r) {
    return std::fabs(r) >= TwoTo63 ? 0 : std::cos(r);
}

// Keeps the nesting depth right however a body's evaluation ends.
class CallDepthGuard {
  public:
    explicit CallDepthGuard(EngineContext& context) : context_(context) { ++context_.CallDepth; }
    ~CallDepthGuard() { --context_.CallDepth; }
    CallDepthGuard(const CallDepthGuard&) = delete;
    CallDepthGuard& operator=(const CallDepthGuard&) = delete;

  private:
    EngineContext& context_;
};

std::optional<Refusal> CallUserFunction(EngineContext& context, std::string_view name,
                                        std::string_view arg, std::string& result) {
    // An empty name (a capital letter or "[" before the bracket) would match a free entry.
    const auto index = name.empty() ? std::nullopt : FindCallableFunction(context.Functions, name);
    if (!index) {
        return Refusal::UnknownFunction;
    }
    const OperatorEntry& entry = context.Functions.Entries[*index];
    const long double x = ReadNumber(arg);
    // The call is allowed where the range holds x; with a NaN limit no comparison holds, so
    // such a range allows nothing.
    const bool allowed = entry.RangeKind == Interval
                             ? (entry.LowerLimit <= x && x <= entry.UpperLimit)
                             : (x <= entry.LowerLimit || x >= entry.UpperLimit);
    if (!allowed) {
        return Refusal::ArgumentOutOfRange;
    }
    if (context.CallDepth == 0) {
        context.CallsInEvaluation = 0;
    }
    // A function that calls itself can never return a value, so these limits change no result
    // that could be reached; they only end such calls cleanly.
    if (context.CallDepth >= MaxCallDepth) {
        return Refusal::NestingTooDeep;
    }
    if (++context.CallsInEvaluation > MaxCallsInEvaluation) {
        return Refusal::TooManyCalls;
    }
    const std::string body = ReplaceUnknown(entry.Formula, "(" + std::string(arg) + ")");
    const Outcome outcome = [&] {
        CallDepthGuard depth(context);
        return EvaluateExpression(context, PrepareExpression(body));
    }();
    if (outcome.IsRefused()) {
        return outcome.Reason();
    }
    // The value is spliced bare: a leading "+" («-(-3)» gives «+3») would follow an operator.
    std::string_view value = outcome.Text();
    if (!value.empty() && value[0] == '+') {
        value.remove_prefix(1);
    }
    // A body that reads «+~» leaves the mark alone, which stands for a failure here too.
    if (value == ErrorMark) {
        return Refusal::Unexplained;
    }
    result.assign(value);
    return std::nullopt;
}

}  // namespace

std::optional<Refusal> CallFunction(EngineContext& context, std::string_view name,
                                    std::string_view arg, std::string& result) {
    // Angle preparation: degrees pass through the number text, so r carries 15 digits.
    std::string_view radianText = arg;
    char radians[NumberTextCapacity];
    long double arcFactor = 1;
    if (context.AngleMode != Radians) {
        radianText = std::string_view(
            radians, WriteNumberText(ReadNumber(arg) * (1.0L / 180) * Pi, radians));
        // 180/π written and read back: 57.2957795130823 exactly.
        static const long double DegreesPerRadian = ReadNumber(ToNumberText(180 / Pi));
        arcFactor = DegreesPerRadian;
    }
    auto r = [&] { return ReadNumber(radianText); };
    auto x = [&] { return ReadNumber(arg); };

    if (name == "int") {
        return Bracketed(result, std::trunc(x()));
    }
    if (name == "sin") {
        return Bracketed(result, Sine(r()));
    }
    if (name == "cos") {
        return Bracketed(result, Cosine(r()));
    }
    if (name == "abs") {
        return Plain(result, std::fabs(x()));
    }
    if (name == "log" || name == "logbi" || name == "lns") {
        const long double v = x();
        if (v <= 0) {
            return Refuse(result, context, Refusal::LogarithmDomain);
        }
        return Bracketed(result, name == "log"     ? std::log10(v)
                                 : name == "logbi" ? std::log2(v)
                                                   : std::log(v));
    }
    if (name == "tan") {
        const long double radians = r();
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
        // The two-argument arctangent keeps ±1 and 0 exact: no division by zero there.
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
    if (name == "spi" || name == "exp") {
        const long double v = x();
        if (std::fabs(v) > ReadNumber("9E3")) {
            return Refuse(result, context, Refusal::ExponentTooLarge);
        }
        return Bracketed(result, name == "spi" ? PowerOf(Pi, v) : std::exp(v));
    }
    return CallUserFunction(context, name, arg, result);
}

}  // namespace tsifrant
