// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "engine_context.h"
#include "grid_walk.h"
#include "prepared_formula.h"
#include "same_texts.h"

namespace tsifrant {

// The match test of an equation's scan at a point, and at a block of points at once: both
// sides prepared once, compared as the rounding factor asks (texts for 0), with left − right
// for the roots when forRoots.
class EquationMatcher {
  public:
    EquationMatcher(const EngineContext& engine, std::string_view left, std::string_view right,
                    std::int32_t roundingFactor, bool forRoots);

    // The outcome at x. Throws what evaluating or rounding a side throws there.
    PointOutcome AtPoint(EngineContext& engine, double x) const;

    // Whether AtBlock computes blocks itself: a compiled left side against a right side that
    // gives the same number at every point.
    bool HasBlocks() const { return blocks_ != Blocks::None; }
    // AtPoint of count (at most PointBlock) points, the left side's values computed at once and
    // each read back from its text only where the comparison needs it; a value only the engine
    // gives, or texts only a comparison of texts tells apart, are left to AtPoint. Throws where
    // AtPoint throws for one of them.
    void AtBlock(EngineContext& engine, const double* xs, std::size_t count,
                 PointOutcome* outcomes) const;

    // The outcome's left − right for the roots, read from the left side's text where AtBlock
    // left it unread.
    std::optional<long double> Settled(const PointOutcome& outcome) const;
    // The right side's number a value AtBlock left unread stands against for the roots.
    long double UnreadAgainst() const { return against_; }

    // Rounded once where the right side gives the same number at every point: rounded(v × f),
    // or the failure of reading or rounding it.
    struct RoundedSide {
        std::int64_t value = 0;
        std::exception_ptr failure;
    };

  private:
    enum class Blocks { None, Rounded, Texts };

    PreparedFormula left_;
    PreparedFormula right_;
    std::int32_t factor_;
    bool forRoots_;
    std::optional<RoundedSide> rightConstant_;
    SameTexts sameTexts_;
    std::optional<long double> rightNumber_;  // for the roots, against a constant right side
    long double against_ = 0;                 // what values left unread stand against
    Blocks blocks_ = Blocks::None;
};

}  // namespace tsifrant
