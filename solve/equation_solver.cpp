// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include <cmath>

#include "block_outcomes.h"
#include "checked_arithmetic.h"
#include "equation_matcher.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// How far a difference the scan left unread may lie from the one its text gives: the text moves
// the value by less than 10^-14 of it.
long double Slack(const PointOutcome& outcome) {
    return outcome.unread ? std::fabs(*outcome.unread) * 1e-13L : 0;
}

// Whether |left − right| at point may be the least of the three, as the candidates judge from
// the differences read from the texts: the values left unread are taken with their slack.
bool MayBeLeastOfThree(const PointOutcome& before, const PointOutcome& point,
                       const PointOutcome& after) {
    if (!before.difference || !point.difference || !after.difference || *point.difference == 0) {
        return false;
    }
    const bool negative = *point.difference < 0;
    if ((*before.difference < 0) != negative || (*after.difference < 0) != negative) {
        return false;
    }
    const long double size = std::fabs(*point.difference);
    return size <= std::fabs(*before.difference) + Slack(before) + Slack(point) &&
           size <= std::fabs(*after.difference) + Slack(after) + Slack(point);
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
    // A point that does not match is nothing to the answer, and to the candidates only where
    // they may pass over it: a difference left unread has its true sign, and the sizes are
    // left to MayBeLeastOfThree.
    const PassOver passOver =
        candidates
            ? PassOver([](const PointOutcome& before, const PointOutcome& point) {
                  return RootCandidates::PassesOver(before.difference, before.holds,
                                                    point.difference, point.holds);
              })
            : PassOver([](const PointOutcome&, const PointOutcome& point) { return !point.holds; });
    WalkGridWith(engine, settings, progress, matcher, take, passOver,
                 candidates ? MayBeLeastOfThree : nullptr);
    if (candidates) {
        candidates->Finish();
    }
}

}  // namespace tsifrant
