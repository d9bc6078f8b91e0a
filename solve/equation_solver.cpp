#include "equation_solver.h"

#include "checked_arithmetic.h"
#include "marks.h"
#include "number_text.h"
#include "rounding.h"
#include "scan_grid.h"
#include "side_value.h"

namespace tsifrant {

bool SidesMatch(std::string_view left_value, std::string_view right_value,
                std::int32_t rounding_factor) {
    if (rounding_factor == 0) {
        return left_value == right_value;
    }
    // rounded(a × f) ÷ f equals rounded(b × f) ÷ f exactly when the rounded products are equal.
    return RoundToInteger(CheckedProduct(ReadNumber(left_value), rounding_factor)) ==
           RoundToInteger(CheckedProduct(ReadNumber(right_value), rounding_factor));
}

void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, ScanProgress& progress, std::string& answer) {
    answer.clear();
    const std::string left_formula(left);
    const std::string right_formula(right);
    WalkGrid(settings, progress, [&](double x) {
        const std::string unknown = BracketedNumberText(x);
        const std::string left_value = EvaluateSide(engine, left_formula, unknown);
        if (left_value == ErrorMark) {
            return;
        }
        const std::string right_value = EvaluateSide(engine, right_formula, unknown);
        if (right_value == ErrorMark) {
            return;
        }
        if (SidesMatch(left_value, right_value, settings.RoundingFactor)) {
            answer += "  ";
            answer += ToNumberText(x);
        }
    });
}

}  // namespace tsifrant
