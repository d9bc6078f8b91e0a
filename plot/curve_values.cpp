// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_values.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "formula_machine.h"

namespace tsifrant::plot {

namespace {

// Evaluates a prepared formula at the sampler's x values, with each object working on its own copy
// of the engine. At takes the points in blocks, and a point the block marks ByEngine is evaluated
// again singly through the engine. Refusals, standard exceptions and results that are not finite
// all come out as an empty optional.
class FormulaValues : public CurveValues {
  public:
    FormulaValues(const EngineContext& engine, std::shared_ptr<const PreparedFormula> formula)
        : engine_(engine), formula_(std::move(formula)) {
        // Set on the object's own copy, so the caller's engine keeps its angle mode.
        engine_.AngleMode = Radians;
    }

    void At(const double* xs, std::size_t count, std::optional<long double>* ys) override {
        for (std::size_t start = 0; start < count; start += FormulaBlockWidth) {
            // The last block takes just the remainder, so neither xs nor ys is overrun.
            const std::size_t width = std::min(FormulaBlockWidth, count - start);
            FormulaValue values[FormulaBlockWidth];
            formula_->EvaluateBlock(engine_, xs + start, width, true, values);
            for (std::size_t p = 0; p < width; ++p) {
                ys[start + p] = values[p].state == FormulaValue::State::ByEngine
                                    ? ByEngine(xs[start + p])
                                    : Finite(ReadValue(values[p]));
            }
        }
    }

  private:
    static std::optional<long double> Finite(long double v) {
        return std::isfinite(v) ? std::optional(v) : std::nullopt;
    }

    std::optional<long double> ByEngine(double x) {
        try {
            FormulaResult result;
            formula_->Evaluate(engine_, x, result);
            if (result.IsRefused()) {
                return std::nullopt;
            }
            return Finite(result.Number());
        } catch (const std::exception&) {
            // A fault at one point is a gap in the curve, as on the graph page.
            return std::nullopt;
        }
    }

    EngineContext engine_;
    std::shared_ptr<const PreparedFormula> formula_;
};

}  // namespace

CurveValuesMaker FormulaCurve(const EngineContext& engine,
                              std::shared_ptr<const PreparedFormula> formula) {
    // The closure keeps its copies and hands out further ones, so it can be called once per
    // worker.
    return [engine, formula = std::move(formula)]() -> std::unique_ptr<CurveValues> {
        return std::make_unique<FormulaValues>(engine, formula);
    };
}

}  // namespace tsifrant::plot
