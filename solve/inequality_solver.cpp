#include "inequality_solver.h"

#include <optional>

#include "marks.h"
#include "number_text.h"
#include "rounding.h"
#include "scan_grid.h"
#include "side_value.h"

namespace tsifrant {

namespace {

// Whether the inequality holds at x; none when a side cannot be evaluated there.
std::optional<bool> HoldsAt(EngineContext& engine, const std::string& left,
                            const std::string& right, RelationCode relation, double x) {
    const std::string unknown = BracketedNumberText(x);
    const std::string leftValue = EvaluateSide(engine, left, unknown);
    if (leftValue == ErrorMark) {
        return std::nullopt;
    }
    const std::string rightValue = EvaluateSide(engine, right, unknown);
    if (rightValue == ErrorMark) {
        return std::nullopt;
    }
    return RelationHolds(relation, NarrowToDouble(ReadNumber(leftValue)),
                         NarrowToDouble(ReadNumber(rightValue)));
}

}  // namespace

void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, ScanProgress& progress,
                     std::string& answer) {
    answer.clear();
    const std::string leftFormula(left);
    const std::string rightFormula(right);
    std::optional<double> runStart;
    const double xEnd = WalkGrid(settings, progress, [&](double x) {
        const bool holds = HoldsAt(engine, leftFormula, rightFormula, relation, x).value_or(false);
        if (holds && !runStart) {
            runStart = x;
        } else if (!holds && runStart) {
            // The run's last point is the one before x, taken from the step and not from the
            // 10^-11 grid.
            const long double last = static_cast<long double>(x) - settings.ScanStep;
            answer += "  [" + ToNumberText(*runStart) + " , " + ToNumberText(last) + "]";
            runStart.reset();
        }
    });
    if (runStart) {
        answer += "  [" + ToNumberText(*runStart) + " , " + ToNumberText(xEnd) + "(Max))";
    }
}

}  // namespace tsifrant
