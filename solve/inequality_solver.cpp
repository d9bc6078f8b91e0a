// SPDX-License-Identifier: GPL-3.0-or-later
#include "inequality_solver.h"

#include <optional>

#include "block_outcomes.h"
#include "inequality_matcher.h"

namespace tsifrant {

void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, WorkProgress& progress,
                     const RunSink& run, RunEnds* ends) {
    // Whether the inequality holds at x; false where a side cannot be evaluated.
    const InequalityMatcher matcher(engine, left, right, relation, ends != nullptr);
    std::optional<double> runStart;
    const auto take = [&](double x, const PointOutcome& outcome) {
        const bool holds = outcome.holds;
        if (ends) {
            ends->Add(x, matcher.Settled(outcome), holds);
        }
        if (holds && !runStart) {
            runStart = x;
        } else if (!holds && runStart) {
            // The run's last point is the one before x, taken from the step and not from the
            // 10^-11 grid.
            const long double last = static_cast<long double>(x) - settings.ScanStep;
            run({*runStart, last, false});
            runStart.reset();
        }
    };
    // Only where the relation starts or stops holding do the runs and their ends change.
    const double xEnd = WalkGridWith(engine, settings, progress, matcher, take,
                                     [](const PointOutcome& before, const PointOutcome& point) {
                                         return before.holds == point.holds;
                                     });
    if (runStart) {
        run({*runStart, xEnd, true});
    }
}

}  // namespace tsifrant
