// SPDX-License-Identifier: GPL-3.0-or-later
#include "root_candidates.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tsifrant {

namespace {

// Turns the points of a scan into a list of deferred refinement jobs, then runs them on worker
// threads. Add compares the new point with the few points remembered before it and keeps a job
// where a zero, a sign change or a dip toward zero shows up; the jobs copy their points, since
// that memory moves on. Finish must follow the last Add, as a zero may still wait for its
// neighbour. Refine leaves the jobs in place and merges their roots into one sorted list.
KnownPoint Known(long double x, long double value) {
    return {x, value};
}

}  // namespace

void RootCandidates::Keep(Job job) {
    if (jobs_.size() < limit_) {
        jobs_.push_back(std::move(job));
    } else {
        ++left_;
    }
}

void RootCandidates::Add(long double x, std::optional<long double> value, bool match) {
    // Most points of a scan: a value of the last one's sign, no zero waiting for its neighbour
    // and no run to open or close. They only move the last point on, in place.
    if (!match && !zero_ && !runOpen_ && value && *value != 0 && HasSign(last_) &&
        (*last_->value < 0) == (*value < 0)) {
        // SeekTouch must see the last two points before they move on, as it judges the dip at
        // last_ with x as its right end.
        SeekTouch(x, *value);
        beforeLast_ = last_;
        lastMatched_ = false;
        last_->x = x;
        *last_->value = *value;
        return;
    }
    if (value && *value != 0) {
        SeekTouch(x, *value);
    }
    const Point point{x, value};
    const bool zero = value && *value == 0;
    if (zero_ && zero) {
        // A second zero in a row marks a stretch, which yields no job when it ends: values 2, 0,
        // 0, 5 keep nothing, while 2, 0, 5 keep one zero.
        zeroStretch_ = true;
    } else if (zero_) {
        if (!zeroStretch_) {
            std::optional<KnownPoint> before;
            std::optional<KnownPoint> after;
            if (HasSign(beforeZero_)) {
                before = Known(beforeZero_->x, *beforeZero_->value);
            }
            if (HasSign(point)) {
                after = Known(x, *value);
            }
            Keep([before, at = zero_->x, after](const FunctionOfX& f, const FineFunctionOfX& fine,
                                                const StopFlag& stop) {
                return std::vector<Root>{RefineZero(f, before, at, after, stop, fine)};
            });
        }
        zero_.reset();
    } else if (zero) {
        zero_ = point;
        // last_ is still the point before the zero here, as it moves on at the end of Add.
        beforeZero_ = last_;
        zeroStretch_ = false;
    }

    // A zero or a missing value has no sign, so −1, 0, 2 is kept once, as a zero, and not again as
    // a crossing.
    if (HasSign(last_) && HasSign(point) && (*last_->value < 0) != (*value < 0)) {
        Keep([a = Known(last_->x, *last_->value), b = Known(x, *value)](
                 const FunctionOfX& f, const FineFunctionOfX& fine, const StopFlag& stop) {
            std::vector<Root> roots;
            if (const std::optional<long double> root = RefineCrossing(f, a, b, stop, fine)) {
                roots.push_back({*root, RootKind::Crossing});
            }
            return roots;
        });
    }

    const bool inRun = match && HasSign(point);
    // A matching point of the other sign closes the run and opens a new one, so a run's values
    // share one sign.
    if (runOpen_ && inRun && (*value < 0) == (*runLowest_.value < 0)) {
        if (std::abs(*value) < std::abs(*runLowest_.value)) {
            runLowest_ = point;
        }
    } else {
        if (runOpen_) {
            CloseRun(point);
        }
        if (inRun) {
            runOpen_ = true;
            beforeRun_ = last_;
            runLowest_ = point;
        }
    }
    beforeLast_ = last_;
    lastMatched_ = match;
    last_ = point;
}

void RootCandidates::SeekTouch(long double x, long double value) {
    // A matching point is left to the runs of matching points.
    if (lastMatched_ || !HasSign(beforeLast_) || !HasSign(last_)) {
        return;
    }
    const long double middle = *last_->value;
    const bool negative = middle < 0;
    // Strict on the left but not on the right, so a flat bottom counts once: in 3, 1, 1, 2 the
    // first 1 is kept, and the second fails against its equal left neighbour.
    if ((*beforeLast_->value < 0) != negative || (value < 0) != negative ||
        !(std::abs(middle) < std::abs(*beforeLast_->value) &&
          std::abs(middle) <= std::abs(value))) {
        return;
    }
    Keep([low = Known(beforeLast_->x, *beforeLast_->value), lowest = Known(last_->x, middle),
          high = Known(x, value)](const FunctionOfX& f, const FineFunctionOfX& fine,
                                  const StopFlag& stop) {
        return RefineTouch(f, low, lowest, high, stop, fine);
    });
}

void RootCandidates::CloseRun(const std::optional<Point>& after) {
    runOpen_ = false;
    const bool negative = *runLowest_.value < 0;
    const auto sameSign = [&](const std::optional<Point>& point) {
        return HasSign(point) && (*point->value < 0) == negative;
    };
    // A run beside a gap, a zero or a sign change, or at the scan's start, has no bracket of one
    // sign for RefineTouch and is dropped.
    if (!sameSign(beforeRun_) || !sameSign(after)) {
        return;
    }
    Keep([low = Known(beforeRun_->x, *beforeRun_->value),
          lowest = Known(runLowest_.x, *runLowest_.value), high = Known(after->x, *after->value)](
             const FunctionOfX& f, const FineFunctionOfX& fine, const StopFlag& stop) {
        return RefineTouch(f, low, lowest, high, stop, fine);
    });
}

void RootCandidates::Finish() {
    // The scan's last point: a zero there has no point after it, a run no end to bracket it.
    if (zero_ && !zeroStretch_) {
        std::optional<KnownPoint> before;
        if (HasSign(beforeZero_)) {
            before = Known(beforeZero_->x, *beforeZero_->value);
        }
        Keep([before, at = zero_->x](const FunctionOfX& f, const FineFunctionOfX&,
                                     const StopFlag& stop) {
            return std::vector<Root>{RefineZero(f, before, at, std::nullopt, stop)};
        });
    }
    zero_.reset();
    runOpen_ = false;
}

std::vector<Root> RootCandidates::Refine(const FunctionMaker& make, WorkProgress& progress,
                                         const FunctionMaker& makeFine) const {
    // Sized before the workers start: a job writes to its own slot, so no lock is needed, and a
    // job that never ran leaves its slot empty.
    std::vector<std::vector<Root>> found(jobs_.size());
    RunOnWorkers(
        jobs_.size(),
        [&]() -> RefinementJob {
            return [&, f = make(), fine = makeFine ? makeFine() : FineFunctionOfX{}](
                       std::size_t job, const StopFlag& stop) {
                found[job] = jobs_[job](f, fine, stop);
            };
        },
        progress);
    std::vector<Root> roots;
    for (const std::vector<Root>& some : found) {
        roots.insert(roots.end(), some.begin(), some.end());
    }
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.x < b.x; });
    // Neighbouring places may refine to the same number; unique drops only adjacent equals, so the
    // sort must come first.
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](const Root& a, const Root& b) { return a.x == b.x; }),
                roots.end());
    return roots;
}

}  // namespace tsifrant
