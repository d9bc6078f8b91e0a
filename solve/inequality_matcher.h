// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "engine_context.h"
#include "grid_walk.h"
#include "prepared_formula.h"
#include "relation.h"

namespace tsifrant {

// The test of an inequality's scan at a point, and at a block of points at once: both sides
// prepared once, their numbers as 64-bit values in the relation, with left − right for the
// ends of the runs when forEnds.
class InequalityMatcher {
  public:
    InequalityMatcher(const EngineContext& engine, std::string_view left, std::string_view right,
                      RelationCode relation, bool forEnds);

    // The outcome at x. Throws what evaluating or reading a side throws there.
    PointOutcome AtPoint(EngineContext& engine, double x) const;

    // Whether AtBlock computes blocks itself: a compiled left side against a right side that
    // gives the same number at every point.
    bool HasBlocks() const { return blocks_; }
    // AtPoint of count (at most PointBlock) points, the left side's values computed at once and
    // each read back from its text only where the relation needs it; a value only the engine
    // gives is left to AtPoint. Throws where AtPoint throws for one of them.
    void AtBlock(EngineContext& engine, const double* xs, std::size_t count,
                 PointOutcome* outcomes) const;

    // The outcome's left − right for the ends, read from the left side's text where AtBlock
    // left it unread.
    std::optional<long double> Settled(const PointOutcome& outcome) const;

  private:
    PreparedFormula left_;
    PreparedFormula right_;
    RelationCode relation_;
    bool forEnds_;
    bool blocks_ = false;
    long double rightNumber_ = 0;  // with blocks: what the right side reads as at every point
    double rightNarrow_ = 0;       // and that as a 64-bit value
};

}  // namespace tsifrant
