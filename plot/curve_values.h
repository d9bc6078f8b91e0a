// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine_context.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

// A curve's values for one worker thread: ys[i] is the value at xs[i], or nothing where there
// is none (a refusal, a fault, a value that is not finite).
class CurveValues {
  public:
    virtual ~CurveValues() = default;
    virtual void At(const double* xs, std::size_t count, std::optional<long double>* ys) = 0;
};

// Makes the values of one curve for a worker; each worker calls it once.
using CurveValuesMaker = std::function<std::unique_ptr<CurveValues>()>;

// A formula in "#" as the graph page plots it, in radians, each worker on a copy of the engine
// as it is now: values of compiled formulas come a block at a time, the others from the engine.
CurveValuesMaker FormulaCurve(const EngineContext& engine,
                              std::shared_ptr<const PreparedFormula> formula);

}  // namespace tsifrant::plot
