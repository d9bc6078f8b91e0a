// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine_context.h"
#include "outcome.h"
#include "prepared_formula.h"

namespace tsifrant {

// The formula's outcome at x, as the engine's evaluation gives it.
inline Outcome OutcomeAt(const PreparedFormula& formula, EngineContext& context, long double x) {
    FormulaResult result;
    formula.Evaluate(context, x, result);
    return result.ToOutcome();
}

}  // namespace tsifrant
