// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "bracket_evaluator.h"
#include "engine_context.h"
#include "outcome.h"
#include "substitution.h"

namespace tsifrant {

// One side of an equation or inequality at a point: the formula with unknown, the point's
// BracketedNumberText written once for both sides, in place of every "#", prepared and evaluated.
// Gives the value text, or the refusal where the engine cannot evaluate the side there.
inline Outcome EvaluateSide(EngineContext& engine, std::string_view formula,
                            std::string_view unknown) {
    return EvaluateExpression(engine, NormalizeExpressionText(ReplaceUnknown(formula, unknown)));
}

}  // namespace tsifrant
