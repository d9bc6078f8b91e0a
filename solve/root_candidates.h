// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "refinement_workers.h"
#include "root_refinement.h"

namespace tsifrant {

// The most places of roots (or runs) a scan keeps for refining.
inline constexpr std::size_t RefinedPlacesLimit = 100000;

// Gives each worker thread its own function of x (its own copy of the engine, for a formula).
using FunctionMaker = std::function<FunctionOfX()>;

// Collects, from the points of a scan in the order of the scan, the places where f may have a
// root: a sign change between neighbouring points at which f has a value; a point at which f
// is zero (a stretch of such points, where f vanishes all along, is left alone); a run of
// matching points with no sign change around it, where f may touch zero; and a point of least
// |f| between two of the same sign, where f may touch zero between the grid points.
//
// It keeps at most a limit of places, the first ones of the scan, and counts the others, so that
// its memory stays bounded however many roots a scan brackets.
class RootCandidates {
  public:
    explicit RootCandidates(std::size_t limit = RefinedPlacesLimit) : limit_(limit) {}

    // The next point of the scan: f's value there, or nothing, and whether it matched.
    void Add(long double x, std::optional<long double> value, bool match);
    // After the scan's last point (also after a stop).
    void Finish();

    std::size_t Count() const { return jobs_.size(); }
    // The places found past the limit, not kept.
    std::size_t Left() const { return left_; }

    // Refines every place on all cores and gives the roots in increasing order. A stop keeps
    // the roots refined before it. makeFine, where given, makes each worker the function's fine
    // values, which put each crossing on its nearest number (RefineCrossing).
    std::vector<Root> Refine(const FunctionMaker& make, WorkProgress& progress,
                             const FunctionMaker& makeFine = {}) const;

  private:
    struct Point {
        long double x = 0;
        std::optional<long double> value;
    };
    bool HasSign(const std::optional<Point>& point) const {
        return point && point->value && *point->value != 0;
    }
    void CloseRun(const std::optional<Point>& after);
    // With the point after last_: where |f| is least at last_ of three points of one sign, f
    // may touch zero between the grid points.
    void SeekTouch(long double x, long double value);

    using Job = std::function<std::vector<Root>(const FunctionOfX& f, const FineFunctionOfX& fine,
                                                const StopFlag& stop)>;
    void Keep(Job job);
    std::size_t limit_;
    std::vector<Job> jobs_;
    std::size_t left_ = 0;

    std::optional<Point> last_;
    std::optional<Point> beforeLast_;
    bool lastMatched_ = false;
    // A zero waiting for the point after it.
    std::optional<Point> zero_;
    std::optional<Point> beforeZero_;
    bool zeroStretch_ = false;
    // The run of matching points with values of one sign.
    bool runOpen_ = false;
    std::optional<Point> beforeRun_;
    Point runLowest_;
};

}  // namespace tsifrant
