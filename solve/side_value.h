#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// One side of an equation or inequality at the point x: the formula with x in place of every
// "#", prepared and evaluated. Gives the value text, or ErrorMark when the engine cannot
// evaluate the side there.
std::string EvaluateSide(EngineContext& engine, std::string_view formula, double x);

}  // namespace tsifrant
