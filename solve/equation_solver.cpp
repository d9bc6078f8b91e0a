// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include <cmath>

#include "block_outcomes.h"
#include "checked_arithmetic.h"
#include "equation_matcher.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// What the tests of a row take from a point's outcome, found once for the tests the point is
// part of.
struct Size {
    bool holds = false;
    bool known = false;  // left − right is a number there
    bool negative = false;
    bool zero = false;
    long double size = 0;  // |left − right|
    // How far a difference the scan left unread may lie from the one its text gives: the text
    // moves the value by less than 10^-14 of it.
    long double slack = 0;
};

Size SizeOf(const PointOutcome& outcome) {
    Size size;
    size.holds = outcome.holds;
    if (!outcome.difference) {
        return size;
    }
    size.known = true;
    size.negative = *outcome.difference < 0;
    size.zero = *outcome.difference == 0;
    size.size = std::fabs(*outcome.difference);
    if (outcome.unread) {
        size.slack = std::fabs(*outcome.unread) * 1e-13L;
    }
    return size;
}

// A point right after another only moves the candidates' last point on where neither matches
// and both have differences of one sign, none zero. Such passes chain: the walk may leave out
// each point of a row of them but the last, as long as it hands on every point where |f| is
// least of three (where f may touch zero between the grid points) with the points on both
// sides of it. A difference left unread has its true sign.
bool PassesOver(const Size& before, const Size& point) {
    return !point.holds && !before.holds && point.known && !point.zero && before.known &&
           !before.zero && before.negative == point.negative;
}

// Marks where |left − right| may be the least of three points of one sign, as the candidates
// judge from the differences read from the texts: the values left unread are taken with their
// slack. Marks the passes of the row in the same pass.
void MarkRow(const PointOutcome* outcomes, std::size_t count, bool* keeps, bool* passes) {
    if (count < 2) {
        return;
    }
    Size before = SizeOf(outcomes[0]);
    Size point = SizeOf(outcomes[1]);
    passes[0] = PassesOver(before, point);
    for (std::size_t j = 1; j + 1 < count; ++j) {
        const Size after = SizeOf(outcomes[j + 1]);
        passes[j] = PassesOver(point, after);
        keeps[j] = point.known && !point.zero && before.known && after.known &&
                   before.negative == point.negative && after.negative == point.negative &&
                   point.size <= before.size + before.slack + point.slack &&
                   point.size <= after.size + after.slack + point.slack;
        before = point;
        point = after;
    }
}

}  // namespace

void SolveEquation(EngineContext& engine, std::string_view left, std::string_view right,
                   const ScanSettings& settings, WorkProgress& progress, const MatchSink& match,
                   RootCandidates* candidates) {
    const EquationMatcher matcher(engine, left, right, settings.RoundingFactor,
                                  candidates != nullptr);
    const auto take = [&](double x, const PointOutcome& outcome) {
        if (outcome.holds) {
            match(x);
        }
        if (candidates) {
            candidates->Add(x, matcher.Settled(outcome), outcome.holds);
        }
    };
    // A point that does not match is nothing to the answer; what the candidates may pass over
    // is marked with the row.
    const PassOver passOver = [](const PointOutcome&, const PointOutcome& point) {
        return !point.holds;
    };
    WalkGridWith(engine, settings, progress, matcher, take, passOver,
                 candidates ? MarkRow : nullptr);
    if (candidates) {
        candidates->Finish();
    }
}

}  // namespace tsifrant
