// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "formula_machine.h"
#include "grid_walk.h"
#include "prepared_formula.h"

namespace tsifrant {

// The outcomes of a block of points whose left side is computed at once: decide(value, outcome)
// gives a point's outcome from the left side's value there, or answers false to leave the point
// to matcher.AtPoint, as is every point whose value only the engine gives. Without blocks
// every point is the matcher's AtPoint. Values are read back from their texts only where
// decide asks for it.
template <typename Matcher, typename Decide>
void BlockOutcomes(const Matcher& matcher, bool blocks, const PreparedFormula& left,
                   EngineContext& engine, const double* xs, std::size_t count,
                   PointOutcome* outcomes, Decide decide) {
    static_assert(PointBlock <= FormulaBlockWidth);
    FormulaValue values[PointBlock];
    if (blocks) {
        left.EvaluateBlock(engine, xs, count, false, values);
    }
    for (std::size_t p = 0; p < count; ++p) {
        outcomes[p] = PointOutcome{};
        if (!blocks || values[p].state == FormulaValue::State::ByEngine ||
            !decide(values[p], outcomes[p])) {
            outcomes[p] = matcher.AtPoint(engine, xs[p]);
        }
    }
}

// WalkGrid with a matcher's tests: AtPoint for single points, AtBlock for blocks where the
// matcher has them.
template <typename Matcher>
double WalkGridWith(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                    const Matcher& matcher, const PointTake& take, PassOver passOver,
                    const KeepAround& keepAround = {}) {
    const PointTest test = [&matcher](EngineContext& worker, double x) {
        return matcher.AtPoint(worker, x);
    };
    BlockTest blockTest;
    if (matcher.HasBlocks()) {
        blockTest = [&matcher](EngineContext& worker, const double* xs, std::size_t count,
                               PointOutcome* outcomes) {
            matcher.AtBlock(worker, xs, count, outcomes);
        };
    }
    return WalkGrid(engine, settings, progress, test, blockTest, take, passOver, keepAround);
}

}  // namespace tsifrant
