// SPDX-License-Identifier: GPL-3.0-or-later
#include "side_value.h"

#include "bracket_evaluator.h"
#include "substitution.h"

namespace tsifrant {

// Puts the unknown's text into the formula first and normalizes the result, so the inserted text
// is prepared for evaluation too.
Outcome EvaluateSide(EngineContext& engine, std::string_view formula, std::string_view unknown) {
    return EvaluateExpression(engine, NormalizeExpressionText(ReplaceUnknown(formula, unknown)));
}

}  // namespace tsifrant
