// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "faults.h"
#include "prepared_formula.h"

namespace tsifrant {

// The result a side without "#" gives at every point, evaluated once in a scratch copy of the
// engine; nothing for a side with "#", one that fails or one that is refused.
inline std::optional<FormulaResult> ConstantSide(const EngineContext& engine,
                                                 const PreparedFormula& side) {
    if (!side.IsConstant()) {
        return std::nullopt;
    }
    EngineContext scratch = engine;
    FormulaResult result;
    try {
        side.Evaluate(scratch, 0, result);
    } catch (const ConversionError&) {
        return std::nullopt;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
    if (result.IsRefused()) {
        return std::nullopt;
    }
    return result;
}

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
