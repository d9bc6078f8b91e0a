// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "prepared_formula.h"

namespace tsifrant {

// Both sides of an equation or inequality at x, the left one first; false, with the right side
// left unevaluated where the left one fails, when either side is refused.
inline bool EvaluateBothSides(EngineContext& engine, const PreparedFormula& left,
                              const PreparedFormula& right, double x, FormulaResult& leftValue,
                              FormulaResult& rightValue) {
    left.Evaluate(engine, x, leftValue);
    if (leftValue.IsRefused()) {
        return false;
    }
    right.Evaluate(engine, x, rightValue);
    return !rightValue.IsRefused();
}

}  // namespace tsifrant
