// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_refinement.h"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "prepared_formula.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// Both sides of the equation or inequality as one worker evaluates them, on its own engine.
class WorkerSides {
  public:
    // Narrows the brackets a scan left around roots and run ends down to precise numbers, working
    // in parallel. RefineEquationRoots and RunEnds::Refine prepare both formulas once; each worker
    // then builds a WorkerSides, which copies the engine but only refers to the formulas, so these
    // must outlive it. RunEnds::Add has to see the scan's points in order first, because it
    // recognises an end by comparing a point with the one before. A failed evaluation comes back
    // as an empty value, or as a relation that does not hold, rather than as an exception.
    WorkerSides(const EngineContext& engine, const PreparedFormula& left,
                const PreparedFormula& right)
        : engine_(engine), left_(left), right_(right) {}

    // The two numbers at x; nothing where a side is refused or fails.
    std::optional<std::pair<long double, long double>> At(long double x) {
        try {
            FormulaResult leftValue;
            left_.Evaluate(engine_, x, leftValue);
            if (leftValue.IsRefused()) {
                return std::nullopt;
            }
            FormulaResult rightValue;
            right_.Evaluate(engine_, x, rightValue);
            if (rightValue.IsRefused()) {
                return std::nullopt;
            }
            return std::pair{leftValue.Number(), rightValue.Number()};
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // left − right as both sides' fine values give it; nothing where a side has none.
    std::optional<long double> FineDifference(long double x) {
        const std::optional<long double> leftValue = left_.FineValue(engine_, x);
        if (!leftValue) {
            return std::nullopt;
        }
        const std::optional<long double> rightValue = right_.FineValue(engine_, x);
        // Infinite sides, or finite ones whose difference overflows, give infinity or NaN here;
        // both count as no value.
        if (!rightValue || !std::isfinite(*leftValue - *rightValue)) {
            return std::nullopt;
        }
        return *leftValue - *rightValue;
    }

    // Subtracts the values At gives and passes on finite results only, so a search that compares
    // signs is never handed a NaN or an infinity.
    std::optional<long double> Difference(long double x) {
        const auto sides = At(x);
        if (!sides) {
            return std::nullopt;
        }
        const long double difference = sides->first - sides->second;
        return std::isfinite(difference) ? std::optional(difference) : std::nullopt;
    }

    // As the scan tests it: false also where the values do not fit 64 bits.
    bool Holds(RelationCode relation, long double x) {
        // The sides are narrowed to 64-bit floats before they are compared, so a surplus below
        // that precision does not count: 1 + 2^-60 against 1 is equal here and fails a strict
        // relation, though Difference sees 2^-60.
        const auto sides = At(x);
        try {
            return sides && RelationHolds(relation, NarrowToDouble(sides->first),
                                          NarrowToDouble(sides->second));
        } catch (const std::exception&) {
            return false;
        }
    }

  private:
    EngineContext engine_;
    const PreparedFormula& left_;
    const PreparedFormula& right_;
};

// Owns the two prepared sides for the length of one refinement; the workers hold references into
// it.
struct Formulas {
    PreparedFormula left;
    PreparedFormula right;
};

}  // namespace

std::vector<Root> RefineEquationRoots(const EngineContext& engine, std::string_view left,
                                      std::string_view right, const RootCandidates& candidates,
                                      WorkProgress& progress) {
    const Formulas formulas{PreparedFormula(left, engine.Functions),
                            PreparedFormula(right, engine.Functions)};
    return candidates.Refine(
        [&]() -> FunctionOfX {
            // The returned function shares ownership of the sides, so the engine copy lives as
            // long as the function or any copy of it.
            auto sides = std::make_shared<WorkerSides>(engine, formulas.left, formulas.right);
            return [sides](long double x) { return sides->Difference(x); };
        },
        progress,
        [&]() -> FineFunctionOfX {
            auto sides = std::make_shared<WorkerSides>(engine, formulas.left, formulas.right);
            return [sides](long double x) { return sides->FineDifference(x); };
        });
}

// Opens a run when the relation starts to hold and closes it when it stops. For points 0, 1, 2, 3
// of which only 1 and 2 hold, the start is stored as outside 0, inside 1, and the end as outside
// 3, inside 2. A run that holds at the first point gets no start, and one never closed gets no
// end. Whether a run is kept is settled as it opens, so closing an uncounted place cannot
// overwrite the last kept run.
void RunEnds::Add(long double x, std::optional<long double> difference, bool holds) {
    const Side side{x, difference};
    if (holds && !open_) {
        kept_ = runs_.size() < limit_;
        if (kept_) {
            runs_.push_back({last_ ? std::optional(Change{*last_, side}) : std::nullopt, {}});
        } else {
            ++left_;
        }
        open_ = true;
    } else if (!holds && open_) {
        if (kept_) {
            runs_.back().end = Change{side, *last_};
        }
        open_ = false;
    }
    last_ = side;
}

std::vector<RefinedRun> RunEnds::Refine(const EngineContext& engine, std::string_view left,
                                        std::string_view right, RelationCode relation,
                                        WorkProgress& progress) const {
    const Formulas formulas{PreparedFormula(left, engine.Functions),
                            PreparedFormula(right, engine.Functions)};
    const bool strict = relation == RelationCode::Greater || relation == RelationCode::Less;
    // Sized in full beforehand: each job writes only its own start or end, so the workers need no
    // lock and the order of the runs does not depend on which job finishes first.
    std::vector<RefinedRun> refined(runs_.size(), RefinedRun{std::nullopt, std::nullopt, strict});
    // Job 2k refines the start of run k, job 2k + 1 its end.
    const auto changeOf = [&](std::size_t job) -> const std::optional<Change>& {
        const Run& run = runs_[job / 2];
        return job % 2 == 0 ? run.start : run.end;
    };
    RunOnWorkers(
        2 * runs_.size(),
        [&]() -> RefinementJob {
            auto sides = std::make_shared<WorkerSides>(engine, formulas.left, formulas.right);
            return [&, sides](std::size_t job, const StopFlag& stop) {
                const std::optional<Change>& change = changeOf(job);
                // The run touches the scan's own first or last point, so there is no bracket to
                // narrow and the end stays empty.
                if (!change) {
                    return;
                }
                const Side& out = change->outside;
                const Side& in = change->inside;
                std::optional<long double> end;
                if (out.difference && in.difference) {
                    // A scan point where the sides are equal is already the root, so it is taken
                    // as the end without a search.
                    if (*in.difference == 0 || *out.difference == 0) {
                        // Opposite signs, such as -1 outside and 3 inside, bracket a root; equal
                        // signs leave end empty for the search below.
                        end = FifteenDigits(*in.difference == 0 ? in.x : out.x);
                    } else if ((*in.difference < 0) != (*out.difference < 0)) {
                        end =
                            RefineCrossing([&](long double x) { return sides->Difference(x); },
                                           {out.x, *out.difference}, {in.x, *in.difference}, stop,
                                           [&](long double x) { return sides->FineDifference(x); });
                    }
                }
                // Still empty when a difference is missing, the signs agree or the crossing search
                // gave nothing. The change is then sought through the relation alone, which needs
                // no numeric difference.
                if (!end) {
                    end = RefineChange([&](long double x) { return sides->Holds(relation, x); },
                                       out.x, in.x, stop);
                    // A change at zero, a pole or the edge of a domain, is bisected down to
                    // the smallest numbers: it is zero.
                    const bool aroundZero = (out.x <= 0) != (in.x <= 0) || out.x == 0;
                    // The threshold scales with the bracket: between -0.1 and 0.1 a result of up
                    // to 2e-16 in size becomes 0, while one of 1e-9 is kept.
                    if (aroundZero && std::fabs(*end) <= 1e-15L * std::fabs(in.x - out.x)) {
                        end = 0;
                    }
                }
                // A stop may have cut the search short, so its result is dropped and the slot
                // stays empty.
                if (stop.load()) {
                    return;
                }
                (job % 2 == 0 ? refined[job / 2].start : refined[job / 2].end) = end;
            };
        },
        progress);
    return refined;
}

}  // namespace tsifrant
