// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "engine_context.h"
#include "operator_table.h"

namespace tsifrant {

// A new function called at a few points of its range before it is kept, so that a body that
// can never give a value (`#^2+`, `(#`, `x^2`) is found when it is made, not at its first call.
struct FunctionTrial {
    std::vector<std::string> Points;  // the arguments tried, as number texts
    bool Evaluated = false;           // whether one of them gave a value
};

// The middle and both ends of an interval; both limits and a point beyond each for two spans.
std::vector<long double> TrialPoints(const OperatorEntry& entry);

// Evaluates the function's body at its trial points, as a call would, with the angle mode and
// the functions of `context`, which holds the new function already (a body may call it). A
// refusal or a fault at a point is no value; the first value ends the trial.
FunctionTrial TryFunction(EngineContext& context, const OperatorEntry& entry);

}  // namespace tsifrant
