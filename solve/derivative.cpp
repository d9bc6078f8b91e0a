// SPDX-License-Identifier: GPL-3.0-or-later
#include "derivative.h"

#include <utility>

#include "bracket_evaluator.h"
#include "marks.h"
#include "substitution.h"

namespace tsifrant {

namespace {

// Splices the point into the formula as text, once shifted by this step and once not, and leaves
// all arithmetic to the engine.
constexpr std::string_view DerivativeStep = "10^(-10)";

}  // namespace

std::string DerivativeQuotient(std::string_view formula, std::string_view point) {
    const std::string preparedPoint = NormalizeExpressionText(point);
    // The added parentheses keep the point one operand: "#*2" at "1+3" gives the base "(1+3)*2",
    // not "1+3*2".
    const std::string shifted =
        ReplaceUnknown(formula, "(" + std::string(DerivativeStep) + "+" + preparedPoint + ")");
    const std::string base = ReplaceUnknown(formula, "(" + preparedPoint + ")");
    return "((" + shifted + ")-(" + base + "))/(" + std::string(DerivativeStep) + ")";
}

std::string DerivativeAtPoint(EngineContext& engine, std::string_view formula,
                              std::string_view point) {
    // A "#" in the point would come back with every replacement of the unknown.
    if (point.find(UnknownMark) != std::string_view::npos) {
        return std::string(NoDerivativeMessage);
    }
    // DerivativeQuotient normalizes only the point, so the formula gets its normalization here,
    // with the whole quotient.
    Outcome result =
        EvaluateExpression(engine, NormalizeExpressionText(DerivativeQuotient(formula, point)));
    // Only a refusal becomes the message; an exception from the evaluation passes to the caller.
    return result.IsRefused() ? std::string(NoDerivativeMessage) : std::move(result).Text();
}

}  // namespace tsifrant
