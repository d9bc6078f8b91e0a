#include "equation_solver.h"

#include "checked_arithmetic.h"
#include "grid_walk.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "rounding.h"

namespace tsifrant {

bool SidesMatch(std::string_view leftValue, std::string_view rightValue,
                std::int32_t roundingFactor) {
    if (roundingFactor == 0) {
        return leftValue == rightValue;
    }
    // rounded(a × f) ÷ f equals rounded(b × f) ÷ f exactly when the rounded products are equal.
    // The left side is read and rounded before the right one.
    const std::int64_t leftRounded =
        RoundToInteger(CheckedProduct(ReadNumber(leftValue), roundingFactor));
    return leftRounded == RoundToInteger(CheckedProduct(ReadNumber(rightValue), roundingFactor));
}

void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, ScanProgress& progress, std::string& answer) {
    answer.clear();
    const PreparedFormula leftFormula(left);
    const PreparedFormula rightFormula(right);
    const std::int32_t factor = settings.RoundingFactor;
    const PointTest matches = [&](EngineContext& worker, double x) {
        FormulaResult leftValue;
        leftFormula.Evaluate(worker, x, leftValue);
        if (leftValue.IsErrorMark()) {
            return false;
        }
        FormulaResult rightValue;
        rightFormula.Evaluate(worker, x, rightValue);
        if (rightValue.IsErrorMark()) {
            return false;
        }
        if (factor == 0) {
            return leftValue.Text() == rightValue.Text();
        }
        // As SidesMatch does it, from the values the texts read as.
        const std::int64_t leftRounded =
            RoundToInteger(CheckedProduct(leftValue.Number(), factor));
        return leftRounded == RoundToInteger(CheckedProduct(rightValue.Number(), factor));
    };
    WalkGrid(engine, settings, progress, matches, [&](double x, bool match) {
        if (match) {
            answer += "  ";
            answer += ToNumberText(x);
        }
    });
}

}  // namespace tsifrant
