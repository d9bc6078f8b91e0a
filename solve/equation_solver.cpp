// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include "block_outcomes.h"
#include "candidate_marks.h"
#include "equation_matcher.h"

namespace tsifrant {

// Prepares both sides once in a matcher, then has the grid walk bring points to take, which
// reports matches and feeds the candidates. The matcher's left − right and the row marks are asked
// for only when candidates is given.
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
            // Added whether or not the point matches, since a root can lie between points that do
            // not.
            candidates->Add(x, matcher.Settled(outcome), outcome.holds);
        }
    };
    // A point that does not match is nothing to the answer; what the candidates may pass over
    // is marked with the row.
    const PassOver passOver = [](const PointOutcome&, const PointOutcome& point) {
        return !point.holds;
    };
    KeepAround marks;
    if (candidates) {
        // Copied once: the matcher is const, so the number holds for the whole scan.
        marks = [against = matcher.UnreadAgainst()](const PointOutcome* outcomes, std::size_t count,
                                                    bool* keeps, bool* passes) {
            MarkCandidateRow(outcomes, count, against, keeps, passes);
        };
    }
    WalkGridWith(engine, settings, progress, matcher, take, passOver, marks);
    // An exception leaving the walk skips this, though matches already handed over stand.
    if (candidates) {
        candidates->Finish();
    }
}

}  // namespace tsifrant
