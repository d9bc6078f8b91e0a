// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include <string>

#include "block_outcomes.h"
#include "checked_arithmetic.h"
#include "equation_matcher.h"
#include "number_text.h"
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
                   const ScanSettings& settings, WorkProgress& progress, std::string& answer,
                   RootCandidates* candidates) {
    answer.clear();
    SolveEquation(
        engine, left, right, settings, progress,
        [&answer](std::string_view piece) { answer += piece; }, candidates);
}

void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, WorkProgress& progress, const AnswerSink& answer,
                   RootCandidates* candidates) {
    const EquationMatcher matcher(engine, left, right, settings.RoundingFactor,
                                  candidates != nullptr);
    std::string piece;
    WalkGridWith(engine, settings, progress, matcher, [&](double x, const PointOutcome& outcome) {
        if (outcome.holds) {
            piece = "  ";
            piece += ToNumberText(x);
            answer(piece);
        }
        if (candidates) {
            candidates->Add(x, outcome.difference, outcome.holds);
        }
    });
    if (candidates) {
        candidates->Finish();
    }
}

}  // namespace tsifrant
