// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula_curve.h"

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace tsifrant {

namespace {

// Evaluates the formula once and turns a refusal, a thrown std::exception, an infinity or a NaN
// into an empty result, so the curves built on it have a gap at that x instead of failing. The
// engine is passed non-const, so two threads must not share one.
std::optional<long double> ValueAt(EngineContext& engine, const PreparedFormula& formula,
                                   long double x) {
    try {
        FormulaResult result;
        formula.Evaluate(engine, x, result);
        if (result.IsRefused()) {
            return std::nullopt;
        }
        const long double value = result.Number();
        return std::isfinite(value) ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The angle mode is set on the copy alone, so the caller's engine keeps its own. Being held by
// shared pointer, the copy stays writable inside a const lambda, and copies of that lambda share
// it.
std::shared_ptr<EngineContext> RadiansCopy(const EngineContext& engine) {
    auto own = std::make_shared<EngineContext>(engine);
    own->AngleMode = Radians;
    return own;
}

}  // namespace

FunctionOfX CurveOf(const EngineContext& engine, std::shared_ptr<const PreparedFormula> formula) {
    return [own = RadiansCopy(engine), formula = std::move(formula)](long double x) {
        return ValueAt(*own, *formula, x);
    };
}

FunctionOfX CurveBetween(const EngineContext& engine, std::shared_ptr<const PreparedFormula> first,
                         std::shared_ptr<const PreparedFormula> second) {
    return [own = RadiansCopy(engine), first = std::move(first),
            second = std::move(second)](long double x) -> std::optional<long double> {
        // Both formulas run on the same engine copy, one after the other; where the first has no
        // value the second is not evaluated.
        const std::optional<long double> v = ValueAt(*own, *first, x);
        if (!v) {
            return std::nullopt;
        }
        const std::optional<long double> w = ValueAt(*own, *second, x);
        // Two finite values can still differ by more than a long double holds: the largest one
        // less its negative is infinite, which counts as no value.
        if (!w || !std::isfinite(*v - *w)) {
            return std::nullopt;
        }
        return *v - *w;
    };
}

FunctionMaker CurveMaker(const EngineContext& engine, std::shared_ptr<const PreparedFormula> first,
                         std::shared_ptr<const PreparedFormula> second) {
    // The engine is captured by value, so later changes to the caller's do not reach the maker;
    // each call then copies that snapshot again for its function.
    return [engine, first = std::move(first), second = std::move(second)]() {
        return second ? CurveBetween(engine, first, second) : CurveOf(engine, first);
    };
}

FunctionMaker FineCurveMaker(const EngineContext& engine,
                             std::shared_ptr<const PreparedFormula> first,
                             std::shared_ptr<const PreparedFormula> second) {
    return [engine, first = std::move(first), second = std::move(second)]() -> FunctionOfX {
        return [own = RadiansCopy(engine), first, second](long double x) {
            std::optional<long double> v = first->FineValue(*own, x);
            // Without a second formula the first's fine value is returned as it is; with one, a
            // missing or overflowing difference empties v.
            if (v && second) {
                const std::optional<long double> w = second->FineValue(*own, x);
                v = w && std::isfinite(*v - *w) ? std::optional(*v - *w) : std::nullopt;
            }
            return v;
        };
    };
}

}  // namespace tsifrant
