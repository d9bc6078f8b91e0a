// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine_context.h"

namespace tsifrant {

inline constexpr std::string_view NoDerivativeMessage = "В данной точки производной не существует";

// The forward difference quotient of formula at point with the step 10^-10, as expression
// text: "((" shifted ")-(" base "))/(10^(-10))". The point is prepared and inserted as text,
// not evaluated first. point must not hold "#".
std::string DerivativeQuotient(std::string_view formula, std::string_view point);

// The answer field of the derivative page: the engine's value of the quotient, or
// NoDerivativeMessage when the engine cannot evaluate it or the point itself holds "#".
std::string DerivativeAtPoint(EngineContext& engine, std::string_view formula,
                              std::string_view point);

}  // namespace tsifrant
