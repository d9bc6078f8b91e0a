#include "equation_solver.h"

#include "checked_arithmetic.h"
#include "marks.h"
#include "number_text.h"
#include "rounding.h"
#include "scan_grid.h"
#include "side_value.h"

namespace tsifrant {

bool SidesMatch(std::string_view leftValue, std::string_view rightValue,
                std::int32_t roundingFactor) {
    if (roundingFactor == 0) {
        return leftValue == rightValue;
    }
    // rounded(a × f) ÷ f equals rounded(b × f) ÷ f exactly when the rounded products are equal.
    return RoundToInteger(CheckedProduct(ReadNumber(leftValue), roundingFactor)) ==
           RoundToInteger(CheckedProduct(ReadNumber(rightValue), roundingFactor));
}

void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, ScanProgress& progress, std::string& answer) {
    answer.clear();
    const std::string leftFormula(left);
    const std::string rightFormula(right);
    WalkGrid(settings, progress, [&](double x) {
        const std::string unknown = BracketedNumberText(x);
        const std::string leftValue = EvaluateSide(engine, leftFormula, unknown);
        if (leftValue == ErrorMark) {
            return;
        }
        const std::string rightValue = EvaluateSide(engine, rightFormula, unknown);
        if (rightValue == ErrorMark) {
            return;
        }
        if (SidesMatch(leftValue, rightValue, settings.RoundingFactor)) {
            answer += "  ";
            answer += ToNumberText(x);
        }
    });
}

}  // namespace tsifrant
