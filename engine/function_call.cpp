// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_call.h"

#include <cmath>
#include <optional>

#include "bracket_evaluator.h"
#include "builtins.h"
#include "marks.h"
#include "number_text.h"
#include "refusals.h"
#include "substitution.h"

namespace tsifrant {
namespace {

void Bracketed(std::string& result, long double value) {
    char text[BracketedNumberTextCapacity];
    result.assign(text, WriteBracketedNumberText(value, text));
}

void Plain(std::string& result, long double value) {
    char text[NumberTextCapacity];
    result.assign(text, WriteNumberText(value, text));
}

// A refused call says which arguments the function takes: «f: аргумент от -10 до 10». Limits
// that are no numbers (from a damaged file) allow nothing; the refusal's own text stays.
std::string OutOfRangeDetail(const OperatorEntry& entry) {
    if (!std::isfinite(entry.LowerLimit) || !std::isfinite(entry.UpperLimit)) {
        return {};
    }
    return entry.Name + ": " + ArgumentRangeText(entry);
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

std::optional<Outcome> CallUserFunction(EngineContext& context, std::string_view name,
                                        std::string_view arg, std::string& result) {
    // An empty name (a capital letter or "[" before the bracket) would match a free entry.
    const auto index = name.empty() ? std::nullopt : FindCallableFunction(context.Functions, name);
    if (!index) {
        return Outcome::Refused(Refusal::UnknownFunction);
    }
    const OperatorEntry& entry = context.Functions.Entries[*index];
    const long double x = ReadNumber(arg);
    // The call is allowed where the range holds x; with a NaN limit no comparison holds, so
    // such a range allows nothing.
    const bool allowed = entry.RangeKind == Interval
                             ? (entry.LowerLimit <= x && x <= entry.UpperLimit)
                             : (x <= entry.LowerLimit || x >= entry.UpperLimit);
    if (!allowed) {
        return Outcome::Refused(Refusal::ArgumentOutOfRange, OutOfRangeDetail(entry));
    }
    if (context.CallDepth == 0) {
        context.CallsInEvaluation = 0;
    }
    // A function that calls itself can never return a value, so these limits change no result
    // that could be reached; they only end such calls cleanly.
    if (context.CallDepth >= MaxCallDepth) {
        return Outcome::Refused(Refusal::NestingTooDeep);
    }
    if (++context.CallsInEvaluation > MaxCallsInEvaluation) {
        return Outcome::Refused(Refusal::TooManyCalls);
    }
    const std::string body = ReplaceUnknown(entry.Formula, "(" + std::string(arg) + ")");
    const Outcome outcome = [&] {
        CallDepthGuard depth(context);
        return EvaluateExpression(context, NormalizeExpressionText(body));
    }();
    if (outcome.IsRefused()) {
        return outcome;
    }
    // The value is spliced bare: a leading "+" («-(-3)» gives «+3») would follow an operator.
    std::string_view value = outcome.Text();
    if (!value.empty() && value[0] == '+') {
        value.remove_prefix(1);
    }
    // A body that reads «+~» leaves the mark alone, which stands for a failure here too.
    if (value == ErrorMark) {
        return Outcome::Refused(Refusal::Unexplained);
    }
    result.assign(value);
    return std::nullopt;
}

}  // namespace

std::optional<Outcome> CallFunction(EngineContext& context, std::string_view name,
                                    std::string_view arg, std::string& result) {
    const std::optional<Builtin> builtin = FindBuiltin(name);
    // In degrees the argument is read before the name is looked up: a text that is no number
    // fails so even with a name that no function has.
    if (!builtin && context.AngleMode == Radians) {
        return CallUserFunction(context, name, arg, result);
    }
    const long double x = ReadNumber(arg);
    if (!builtin) {
        return CallUserFunction(context, name, arg, result);
    }
    const BuiltinValue outcome = CallBuiltin(*builtin, x, context.AngleMode);
    if (outcome.refusal) {
        return Outcome::Refused(*outcome.refusal);
    }
    if (WritesBare(*builtin)) {
        Plain(result, outcome.value);
    } else {
        Bracketed(result, outcome.value);
    }
    return std::nullopt;
}

}  // namespace tsifrant
