// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "engine_context.h"
#include "formula_program.h"

namespace tsifrant {

// Runs a compiled formula at x in the angle mode: writtenValue is the value whose number text
// the engine gives, readValue what that text reads as. False where only the engine can tell the
// outcome: a refusal, a fault, or a sign the text alone decides.
bool RunFormula(const std::vector<FormulaInstruction>& program, AngleUnit angleMode, long double x,
                long double& writtenValue, long double& readValue);

}  // namespace tsifrant
