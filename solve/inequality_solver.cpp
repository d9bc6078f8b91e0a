// SPDX-License-Identifier: GPL-3.0-or-later
#include "inequality_solver.h"

#include <cmath>
#include <optional>

#include "both_sides.h"
#include "grid_walk.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "rounding.h"

namespace tsifrant {

void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, WorkProgress& progress,
                     std::string& answer, RunEnds* ends) {
    answer.clear();
    SolveInequality(
        engine, left, right, relation, settings, progress,
        [&answer](std::string_view piece) { answer += piece; }, ends);
}

void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, WorkProgress& progress,
                     const AnswerSink& answer, RunEnds* ends) {
    const PreparedFormula leftFormula(left, engine.Functions);
    const PreparedFormula rightFormula(right, engine.Functions);
    // Whether the inequality holds at x; false where a side cannot be evaluated.
    const PointTest holdsAt = [&](EngineContext& worker, double x) {
        PointOutcome outcome;
        FormulaResult leftValue;
        FormulaResult rightValue;
        if (!EvaluateBothSides(worker, leftFormula, rightFormula, x, leftValue, rightValue)) {
            return outcome;
        }
        // The right side's number is read first, so that of two failures the right one's shows.
        const double rightNumber = NarrowToDouble(rightValue.Number());
        outcome.holds = RelationHolds(relation, NarrowToDouble(leftValue.Number()), rightNumber);
        if (ends) {
            const long double difference = leftValue.Number() - rightValue.Number();
            if (std::isfinite(difference)) {
                outcome.difference = difference;
            }
        }
        return outcome;
    };
    std::optional<double> runStart;
    const auto take = [&](double x, const PointOutcome& outcome) {
        const bool holds = outcome.holds;
        if (ends) {
            ends->Add(x, outcome.difference, holds);
        }
        if (holds && !runStart) {
            runStart = x;
        } else if (!holds && runStart) {
            // The run's last point is the one before x, taken from the step and not from the
            // 10^-11 grid.
            const long double last = static_cast<long double>(x) - settings.ScanStep;
            answer("  [" + ToNumberText(*runStart) + " , " + ToNumberText(last) + "]");
            runStart.reset();
        }
    };
    const double xEnd = WalkGrid(engine, settings, progress, holdsAt, take);
    if (runStart) {
        answer("  [" + ToNumberText(*runStart) + " , " + ToNumberText(xEnd) + "(Max))");
    }
}

}  // namespace tsifrant
