// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "curve_values.h"
#include "engine_context.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

// The slope of a formula's curve, in radians as the curve is drawn, by the central difference
// at each x; nothing where the formula has no value on either side.
CurveValuesMaker DerivativeCurve(const EngineContext& engine,
                                 std::shared_ptr<const PreparedFormula> formula);

}  // namespace tsifrant::plot
