// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "curve_sampling.h"
#include "curve_values.h"
#include "engine_context.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

// A curve given by a function of x, which keeps every x it was asked for.
class FunctionValues : public CurveValues {
  public:
    explicit FunctionValues(std::function<std::optional<long double>(double)> f)
        : f_(std::move(f)) {}

    void At(const double* xs, std::size_t count, std::optional<long double>* ys) override {
        for (std::size_t p = 0; p < count; ++p) {
            asked.push_back(xs[p]);
            ys[p] = f_(xs[p]);
        }
    }

    std::vector<double> asked;

  private:
    std::function<std::optional<long double>(double)> f_;
};

// A formula's curve as the big graph evaluates it.
inline CurveValuesMaker FormulaMaker(const std::string& formula) {
    const EngineContext engine;
    return FormulaCurve(engine, std::make_shared<const PreparedFormula>(formula));
}

inline SampledCurve SampledFormula(const std::string& formula, const SamplingFrame& frame) {
    return SampleCurve(*FormulaMaker(formula)(), frame);
}

}  // namespace tsifrant::plot
