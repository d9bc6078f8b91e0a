// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "both_sides.h"
#include "checked_arithmetic.h"
#include "faults.h"
#include "grid_walk.h"
#include "number_text.h"
#include "prepared_formula.h"
#include "rounding.h"
#include "same_texts.h"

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

namespace {

// rounded(v × f) for the value a side's text reads as, or the failure of reading or rounding.
struct RoundedSide {
    std::int64_t value = 0;
    std::exception_ptr failure;

    explicit RoundedSide(const FormulaResult& result, std::int32_t factor) {
        try {
            value = RoundToInteger(CheckedProduct(result.Number(), factor));
        } catch (const ConversionError&) {
            failure = std::current_exception();
        } catch (const ArithmeticFault&) {
            failure = std::current_exception();
        }
    }
    std::int64_t Value() const {
        if (failure) {
            std::rethrow_exception(failure);
        }
        return value;
    }
};

// A side without "#" gives the same number at every point: its rounding is done once, when it
// gives a number there at all, so that evaluating it again at each point would change nothing.
std::optional<RoundedSide> RoundedConstant(const EngineContext& engine,
                                           const PreparedFormula& formula, std::int32_t factor) {
    if (factor == 0 || !formula.IsConstant()) {
        return std::nullopt;
    }
    EngineContext scratch = engine;
    FormulaResult result;
    try {
        formula.Evaluate(scratch, 0, result);
    } catch (const ConversionError&) {
        return std::nullopt;
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
    if (result.IsRefused()) {
        return std::nullopt;
    }
    return RoundedSide(result, factor);
}

// The number a side without "#" reads as, for the roots; nothing where it gives none.
std::optional<long double> ConstantNumber(const EngineContext& engine,
                                          const PreparedFormula& formula) {
    EngineContext scratch = engine;
    FormulaResult result;
    try {
        formula.Evaluate(scratch, 0, result);
        if (!result.IsRefused()) {
            return result.Number();
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// left − right for the roots, never failing: nothing where a text is no number.
std::optional<long double> Difference(const FormulaResult& left, long double right) {
    try {
        const long double difference = left.Number() - right;
        return std::isfinite(difference) ? std::optional(difference) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<long double> Difference(const FormulaResult& left, const FormulaResult& right) {
    try {
        return Difference(left, right.Number());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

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
    const PreparedFormula leftFormula(left, engine.Functions);
    const PreparedFormula rightFormula(right, engine.Functions);
    const std::int32_t factor = settings.RoundingFactor;
    const std::optional<RoundedSide> rightConstant = RoundedConstant(engine, rightFormula, factor);
    const SameTexts sameTexts(engine, rightFormula);
    const std::optional<long double> rightNumber =
        candidates && rightConstant ? ConstantNumber(engine, rightFormula) : std::nullopt;
    const PointTest matches = [&](EngineContext& worker, double x) {
        PointOutcome outcome;
        FormulaResult leftValue;
        if (rightConstant) {
            leftFormula.Evaluate(worker, x, leftValue);
            outcome.holds = !leftValue.IsRefused() &&
                            RoundToInteger(CheckedProduct(leftValue.Number(), factor)) ==
                                rightConstant->Value();
            if (candidates && rightNumber && !leftValue.IsRefused()) {
                outcome.difference = Difference(leftValue, *rightNumber);
            }
            return outcome;
        }
        FormulaResult rightValue;
        if (!EvaluateBothSides(worker, leftFormula, rightFormula, x, leftValue, rightValue)) {
            return outcome;
        }
        if (factor == 0) {
            outcome.holds = sameTexts(leftValue, rightValue);
        } else {
            // As SidesMatch does it, from the values the texts read as.
            const std::int64_t leftRounded =
                RoundToInteger(CheckedProduct(leftValue.Number(), factor));
            outcome.holds = leftRounded == RoundedSide(rightValue, factor).Value();
        }
        if (candidates) {
            outcome.difference = Difference(leftValue, rightValue);
        }
        return outcome;
    };
    std::string piece;
    WalkGrid(engine, settings, progress, matches, [&](double x, const PointOutcome& outcome) {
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
