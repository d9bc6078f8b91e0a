// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "formula_program.h"

namespace tsifrant {

class UserFunctions;

// The program that computes a prepared formula as the engine's rewriting does; false, with
// program left as it is, for a formula of any other form. Calls of user functions are compiled
// only with the functions, from the table the formula is evaluated with.
bool CompileFormula(std::string_view formula, std::vector<FormulaInstruction>& program,
                    UserFunctions* functions = nullptr);

}  // namespace tsifrant
