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
    const std::string left_value = EvaluateSide(engine, left, unknown);
    if (left_value == ErrorMark) {
        return std::nullopt;
    }
    const std::string right_value = EvaluateSide(engine, right, unknown);
    if (right_value == ErrorMark) {
        return std::nullopt;
    }
    return RelationHolds(relation, NarrowToDouble(ReadNumber(left_value)),
                         NarrowToDouble(ReadNumber(right_value)));
}

}  // namespace

void SolveInequality(EngineContext& engine, std::string_view left, std::string_view right,
                     RelationCode relation, const ScanSettings& settings, ScanProgress& progress,
                     std::string& answer) {
    answer.clear();
    const std::string left_formula(left);
    const std::string right_formula(right);
    std::optional<double> run_start;
    const double x_end = WalkGrid(settings, progress, [&](double x) {
        const bool holds =
            HoldsAt(engine, left_formula, right_formula, relation, x).value_or(false);
        if (holds && !run_start) {
            run_start = x;
        } else if (!holds && run_start) {
            // The run's last point is the one before x, taken from the step and not from the
            // 10^-11 grid.
            const long double last = static_cast<long double>(x) - settings.ScanStep;
            answer += "  [" + ToNumberText(*run_start) + " , " + ToNumberText(last) + "]";
            run_start.reset();
        }
    });
    if (run_start) {
        answer += "  [" + ToNumberText(*run_start) + " , " + ToNumberText(x_end) + "(Max))";
    }
}

}  // namespace tsifrant
