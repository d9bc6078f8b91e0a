// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_trial.h"

#include <exception>

#include "bracket_evaluator.h"
#include "number_text.h"
#include "substitution.h"

namespace tsifrant {

std::vector<long double> TrialPoints(const OperatorEntry& entry) {
    const long double lower = entry.LowerLimit;
    const long double upper = entry.UpperLimit;
    if (entry.RangeKind == TwoSpans) {
        return {lower, upper, lower - 1, upper + 1};
    }
    return {lower + (upper - lower) / 2, lower, upper};
}

FunctionTrial TryFunction(EngineContext& context, const OperatorEntry& entry) {
    FunctionTrial trial;
    for (const long double point : TrialPoints(entry)) {
        const std::string argument = ToNumberText(point);
        trial.Points.push_back(argument);
        try {
            // The body as a call evaluates it, without the range's check, which a limit rounded
            // to fifteen digits could fail.
            const std::string body = ReplaceUnknown(entry.Formula, "(" + argument + ")");
            if (!EvaluateExpression(context, NormalizeExpressionText(body)).IsRefused()) {
                trial.Evaluated = true;
                return trial;
            }
        } catch (const std::exception&) {
            // A fault at one point: the next may still give a value.
        }
    }
    return trial;
}

}  // namespace tsifrant
