// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression.h"

#include "answer.h"
#include "bracket_evaluator.h"
#include "substitution.h"

namespace tsifrant {

// Evaluates the normalized text, then presents the outcome with the same context; a fault thrown
// by either step passes uncaught to the caller.
SolvedExpression SolveExpression(EngineContext& context, std::string_view text) {
    SolvedExpression solved{EvaluateExpression(context, NormalizeExpressionText(text)), {}};
    // A refusal takes this path too, since its message also has to reach Shown.
    solved.Shown = PresentAnswer(context, solved.Value);
    return solved;
}

}  // namespace tsifrant
