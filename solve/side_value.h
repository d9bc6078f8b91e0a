#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

// What takes the place of every "#" at the point x: its number text in brackets. Written once
// per point for both sides.
std::string UnknownText(double x);

// One side of an equation or inequality at a point: the formula with the point's UnknownText
// in place of every "#", prepared and evaluated. Gives the value text, or ErrorMark when the
// engine cannot evaluate the side there.
std::string EvaluateSide(EngineContext& engine, std::string_view formula, std::string_view unknown);

}  // namespace tsifrant
