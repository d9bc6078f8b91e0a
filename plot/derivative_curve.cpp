// SPDX-License-Identifier: GPL-3.0-or-later
#include "derivative_curve.h"

#include <utility>

#include "central_difference.h"
#include "formula_curve.h"

namespace tsifrant::plot {

namespace {

// Presents a formula's slope as curve values, so it is sampled like another curve. Each x goes
// separately to CentralDerivative, which works on the function held here.
class DerivativeValues : public CurveValues {
  public:
    explicit DerivativeValues(FunctionOfX f) : f_(std::move(f)) {}

    void At(const double* xs, std::size_t count, std::optional<long double>* ys) override {
        for (std::size_t p = 0; p < count; ++p) {
            ys[p] = CentralDerivative(f_, xs[p]);
        }
    }

  private:
    FunctionOfX f_;
};

}  // namespace

CurveValuesMaker DerivativeCurve(const EngineContext& engine,
                                 std::shared_ptr<const PreparedFormula> formula) {
    // The maker is built once; make() runs at each call, giving every DerivativeValues its own
    // result.
    return [make = CurveMaker(engine, std::move(formula))]() -> std::unique_ptr<CurveValues> {
        return std::make_unique<DerivativeValues>(make());
    };
}

}  // namespace tsifrant::plot
