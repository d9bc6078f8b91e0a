// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine_context.h"
#include "refinement_workers.h"
#include "relation.h"
#include "root_candidates.h"

namespace tsifrant {

// Every root of left − right that an equation's scan bracketed (see RootCandidates), refined
// on every core with prepared formulas on copies of engine, in increasing order.
std::vector<Root> RefineEquationRoots(const EngineContext& engine, std::string_view left,
                                      std::string_view right, const RootCandidates& candidates,
                                      WorkProgress& progress);

// The refined ends of one run of an inequality: where the relation changes, or nothing at the
// scan's own ends (a run from its first point, a run still open at its end) and for an end a
// stop left unrefined.
struct RefinedRun {
    std::optional<long double> start;
    std::optional<long double> end;
    // A strict relation (> or <) does not hold at a refined end, where both sides are equal.
    bool endsOpen = false;
};

// Collects, from the points of an inequality's scan in the order of the scan, the points on
// both sides of each end of each run, and refines the ends.
// It keeps at most a limit of runs, the first ones, and counts the others.
class RunEnds {
  public:
    explicit RunEnds(std::size_t limit = RefinedPlacesLimit) : limit_(limit) {}

    // The next point of the scan: left − right there (nothing where a side fails) and whether
    // the relation holds.
    void Add(long double x, std::optional<long double> difference, bool holds);

    std::size_t Count() const { return runs_.size(); }
    // The runs found past the limit, not kept.
    std::size_t Left() const { return left_; }

    // One record for each run, in the order of the runs of the answer. An end between two
    // points at which left − right changes sign is its root; any other (a pole, a point at
    // which a side fails) is where the relation itself changes.
    std::vector<RefinedRun> Refine(const EngineContext& engine, std::string_view left,
                                   std::string_view right, RelationCode relation,
                                   WorkProgress& progress) const;

  private:
    struct Side {
        long double x = 0;
        std::optional<long double> difference;
    };
    struct Change {
        Side outside;  // the relation does not hold
        Side inside;   // it holds
    };
    struct Run {
        std::optional<Change> start;
        std::optional<Change> end;
    };
    std::size_t limit_;
    std::vector<Run> runs_;
    std::size_t left_ = 0;
    std::optional<Side> last_;
    bool open_ = false;
    bool kept_ = false;  // the open run is one of runs_
};

}  // namespace tsifrant
