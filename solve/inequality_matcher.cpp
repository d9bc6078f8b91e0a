// SPDX-License-Identifier: GPL-3.0-or-later
#include "inequality_matcher.h"

#include <cmath>

#include "block_outcomes.h"
#include "both_sides.h"
#include "faults.h"
#include "formula_machine.h"
#include "rounding.h"
#include "text_round_trip.h"

namespace tsifrant {

namespace {

// Whether the value the text of written reads as, as a 64-bit value, surely lies on the same
// side of the 64-bit number as written itself: the text moves a value by less than 10^-14 of
// it, far less than written's distance, and within this range neither the text nor the 64 bits
// turn it into a zero or an infinity.
bool SurelyOnItsSide(long double written, double number) {
    const long double magnitude = std::fabs(written);
    return magnitude > 1e-300L && magnitude < 1e300L &&
           std::fabs(written - number) > magnitude * 1e-13L;
}

}  // namespace

InequalityMatcher::InequalityMatcher(const EngineContext& engine, std::string_view left,
                                     std::string_view right, RelationCode relation, bool forEnds)
    : left_(left, engine.Functions),
      right_(right, engine.Functions),
      relation_(relation),
      forEnds_(forEnds) {
    const std::optional<FormulaResult> constant = ConstantSide(engine, right_);
    if (!left_.Compiled() || !constant) {
        return;
    }
    try {
        rightNumber_ = constant->Number();
        rightNarrow_ = NarrowToDouble(rightNumber_);
    } catch (const ConversionError&) {
        return;
    } catch (const ArithmeticFault&) {
        return;
    }
    blocks_ = true;
}

PointOutcome InequalityMatcher::AtPoint(EngineContext& engine, double x) const {
    PointOutcome outcome;
    FormulaResult leftValue;
    FormulaResult rightValue;
    if (!EvaluateBothSides(engine, left_, right_, x, leftValue, rightValue)) {
        return outcome;
    }
    // The right side's number is read first, so that of two failures the right one's shows.
    const double rightNumber = NarrowToDouble(rightValue.Number());
    outcome.holds = RelationHolds(relation_, NarrowToDouble(leftValue.Number()), rightNumber);
    if (forEnds_) {
        const long double difference = leftValue.Number() - rightValue.Number();
        if (std::isfinite(difference)) {
            outcome.difference = difference;
        }
    }
    return outcome;
}

void InequalityMatcher::AtBlock(EngineContext& engine, const double* xs, std::size_t count,
                                PointOutcome* outcomes) const {
    BlockOutcomes(*this, blocks_, left_, engine, xs, count, outcomes,
                  [&](const FormulaValue& value, PointOutcome& outcome) {
                      if (value.state == FormulaValue::State::Unread &&
                          SurelyOnItsSide(value.written, rightNarrow_)) {
                          outcome.holds = RelationHolds(
                              relation_, static_cast<double>(value.written), rightNarrow_);
                          // For the ends, the text is read only where the point is handed on.
                          if (forEnds_) {
                              outcome.unread = value.written;
                          }
                          return true;
                      }
                      const long double read = ReadValue(value);
                      outcome.holds = RelationHolds(relation_, NarrowToDouble(read), rightNarrow_);
                      if (forEnds_) {
                          const long double difference = read - rightNumber_;
                          if (std::isfinite(difference)) {
                              outcome.difference = difference;
                          }
                      }
                      return true;
                  });
}

std::optional<long double> InequalityMatcher::Settled(const PointOutcome& outcome) const {
    if (!outcome.unread) {
        return outcome.difference;
    }
    const long double difference = TextRoundTrip(*outcome.unread) - rightNumber_;
    return std::isfinite(difference) ? std::optional(difference) : std::nullopt;
}

}  // namespace tsifrant
