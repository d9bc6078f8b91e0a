// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_matcher.h"

#include <cmath>
#include <cstring>

#include "block_outcomes.h"
#include "both_sides.h"
#include "checked_arithmetic.h"
#include "faults.h"
#include "formula_machine.h"
#include "rounding.h"
#include "text_round_trip.h"

namespace tsifrant {

namespace {

using RoundedSide = EquationMatcher::RoundedSide;

RoundedSide Rounded(const FormulaResult& result, std::int32_t factor) {
    RoundedSide side;
    try {
        side.value = RoundToInteger(CheckedProduct(result.Number(), factor));
    } catch (const ConversionError&) {
        side.failure = std::current_exception();
    } catch (const ArithmeticFault&) {
        side.failure = std::current_exception();
    }
    return side;
}

std::int64_t ValueOf(const RoundedSide& side) {
    if (side.failure) {
        std::rethrow_exception(side.failure);
    }
    return side.value;
}

// The number a constant side's result reads as, for the roots; nothing where it is no number.
std::optional<long double> NumberOf(const FormulaResult& result) {
    try {
        return result.Number();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// left − right for the roots: nothing where it is no finite number.
std::optional<long double> Difference(long double left, long double right) {
    const long double difference = left - right;
    return std::isfinite(difference) ? std::optional(difference) : std::nullopt;
}

// The same for a side's value, never failing: nothing where a text is no number.
std::optional<long double> Difference(const FormulaResult& left, long double right) {
    try {
        return Difference(left.Number(), right);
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

// Whether the value the text of written reads as, times factor and rounded, surely is not
// rounded: the text moves a value by less than 10^-14 of it, so a product further than half a
// unit and that share of itself from it cannot round to it, nor leave the 64-bit range below
// 2^62.
bool SurelyRoundsElsewhere(long double written, std::int32_t factor, std::int64_t rounded) {
    const long double product = written * factor;
    return std::fabs(product) < 0x1p62L &&
           std::fabs(product - static_cast<long double>(rounded)) > 1 + std::fabs(product) * 1e-13L;
}

// Whether the text of written surely reads as a number other than the finite nonzero number.
bool SurelyReadsOtherThan(long double written, long double number) {
    return std::fabs(written - number) > std::fabs(number) * 1e-13L;
}

// Numbers whose texts the values alone tell apart.
bool Plain(long double value) {
    return value != 0 && std::isfinite(value);
}

}  // namespace

EquationMatcher::EquationMatcher(const EngineContext& engine, std::string_view left,
                                 std::string_view right, std::int32_t roundingFactor, bool forRoots)
    : left_(left, engine.Functions),
      right_(right, engine.Functions),
      factor_(roundingFactor),
      forRoots_(forRoots),
      sameTexts_(engine, right_) {
    // A constant right side is rounded once, when it gives a number there at all, so that
    // evaluating it again at each point would change nothing.
    if (const std::optional<FormulaResult> constant = ConstantSide(engine, right_);
        constant && factor_ != 0) {
        rightConstant_ = Rounded(*constant, factor_);
        if (forRoots) {
            rightNumber_ = NumberOf(*constant);
        }
    }
    if (!left_.Compiled()) {
        return;
    }
    if (factor_ != 0 && rightConstant_ && !rightConstant_->failure) {
        blocks_ = Blocks::Rounded;
        against_ = rightNumber_.value_or(0);
    } else if (factor_ == 0 && sameTexts_.ConstantNumber()) {
        blocks_ = Blocks::Texts;
        against_ = *sameTexts_.ConstantNumber();
    }
}

PointOutcome EquationMatcher::AtPoint(EngineContext& engine, double x) const {
    PointOutcome outcome;
    FormulaResult leftValue;
    if (rightConstant_) {
        left_.Evaluate(engine, x, leftValue);
        outcome.holds =
            !leftValue.IsRefused() &&
            RoundToInteger(CheckedProduct(leftValue.Number(), factor_)) == ValueOf(*rightConstant_);
        if (forRoots_ && rightNumber_ && !leftValue.IsRefused()) {
            outcome.difference = Difference(leftValue, *rightNumber_);
        }
        return outcome;
    }
    FormulaResult rightValue;
    if (!EvaluateBothSides(engine, left_, right_, x, leftValue, rightValue)) {
        return outcome;
    }
    if (factor_ == 0) {
        outcome.holds = sameTexts_(leftValue, rightValue);
    } else {
        // The left side read and rounded first, from the values the texts read as.
        const std::int64_t leftRounded =
            RoundToInteger(CheckedProduct(leftValue.Number(), factor_));
        outcome.holds = leftRounded == ValueOf(Rounded(rightValue, factor_));
    }
    if (forRoots_) {
        outcome.difference = Difference(leftValue, rightValue);
    }
    return outcome;
}

void EquationMatcher::AtBlock(EngineContext& engine, const double* xs, std::size_t count,
                              PointOutcome* outcomes) const {
    const bool rounded = blocks_ == Blocks::Rounded;
    // Where a text comparison gets that far, a computed left side's number meets this one.
    const long double number = blocks_ == Blocks::Texts ? *sameTexts_.ConstantNumber() : 0;
    BlockOutcomes(
        *this, blocks_ != Blocks::None, left_, engine, xs, count, outcomes,
        [&](const FormulaValue& value, PointOutcome& outcome) {
            if (value.state == FormulaValue::State::Unread &&
                (rounded ? SurelyRoundsElsewhere(value.written, factor_, rightConstant_->value)
                         : SurelyReadsOtherThan(value.written, number))) {
                if (!forRoots_ || (rounded && !rightNumber_)) {
                    return true;
                }
                // For the roots, the text must not move the value across the other side:
                // then the value's difference has the sign of its text's, which is read only
                // where the point is handed on.
                if (!rounded || SurelyReadsOtherThan(value.written, against_)) {
                    // Copied as bytes: an extended store costs several times more.
                    std::memcpy(&outcome.unread.emplace(), &value.written, sizeof(long double));
                    return true;
                }
            }
            const long double read = ReadValue(value);
            if (rounded) {
                outcome.holds =
                    RoundToInteger(CheckedProduct(read, factor_)) == rightConstant_->value;
                if (forRoots_ && rightNumber_) {
                    outcome.difference = Difference(read, *rightNumber_);
                }
                return true;
            }
            if (!Plain(read)) {
                return false;
            }
            outcome.holds = read == number;
            if (forRoots_) {
                outcome.difference = Difference(read, number);
            }
            return true;
        });
}

std::optional<long double> EquationMatcher::Settled(const PointOutcome& outcome) const {
    if (!outcome.unread) {
        return outcome.difference;
    }
    return Difference(TextRoundTrip(*outcome.unread), against_);
}

}  // namespace tsifrant
