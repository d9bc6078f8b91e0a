// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_job.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "equation_solver.h"
#include "root_candidates.h"

namespace tsifrant {

namespace {

// Runs one scan of an equation or an inequality, then the refinement of what it found, and reports
// everything through events. FaultOf turns an exception of the scan into its text, and that text
// then decides whether refinement after the scan may follow. Each branch hands the solver a
// collector only when refinement is asked for, and sends End after all its other events.
std::optional<std::string> FaultOf(const std::function<void()>& scan) {
    try {
        scan();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return std::nullopt;
}

void RunEquation(EngineContext& engine, const ScanJob& job, WorkProgress& progress,
                 ScanEvents& events) {
    RootCandidates candidates;
    const std::optional<std::string> fault = FaultOf([&] {
        SolveEquation(
            engine, job.Left, job.Right, job.Settings, progress,
            [&events](double x) { events.Match(x); }, job.Refine ? &candidates : nullptr);
    });
    if (job.Refine && !fault) {
        events.RefinementStarts();
        for (const Root& root :
             RefineEquationRoots(engine, job.Left, job.Right, candidates, progress)) {
            events.RefinedRoot(root);
        }
    }
    events.End({fault, candidates.Left()});
}

void RunInequality(EngineContext& engine, const ScanJob& job, WorkProgress& progress,
                   ScanEvents& events) {
    RunEnds ends;
    std::vector<FoundRun> kept;
    bool refined = false;
    // Hands on the kept runs paired by index with their refined ends. The pairing relies on kept
    // and ends both stopping at RefinedPlacesLimit, so that entry n is the same run in each.
    // Setting refined first keeps the code below from doing this a second time.
    const auto refineKept = [&] {
        refined = true;
        const std::vector<RefinedRun> refinedRuns =
            ends.Refine(engine, job.Left, job.Right, job.Relation, progress);
        for (std::size_t n = 0; n < std::min(kept.size(), refinedRuns.size()); ++n) {
            events.KeptRun(kept[n], &refinedRuns[n]);
        }
    };
    const std::optional<std::string> fault = FaultOf([&] {
        SolveInequality(
            engine, job.Left, job.Right, job.Relation, job.Settings, progress,
            [&](const FoundRun& run) {
                if (job.Refine && kept.size() < RefinedPlacesLimit) {
                    kept.push_back(run);
                    events.Run(run, true);
                    return;
                }
                // Only the first run past the limit can find refined still false; the runs after
                // it go straight to Run.
                if (job.Refine && job.RefineKeptRunsEarly && !refined) {
                    refineKept();
                }
                events.Run(run, false);
            },
            job.Refine ? &ends : nullptr);
    });
    if (job.Refine && !fault && !refined) {
        events.RefinementStarts();
        refineKept();
    } else if (fault && !refined) {
        // After a fault the kept runs are still handed on, in order and without ends, so a
        // receiver that waits for them gets each one.
        for (const FoundRun& run : kept) {
            events.KeptRun(run, nullptr);
        }
    }
    events.End({fault, ends.Left()});
}

}  // namespace

void RunScanJob(EngineContext& engine, const ScanJob& job, WorkProgress& progress,
                ScanEvents& events) {
    if (job.Kind == SolverScan::Equation) {
        RunEquation(engine, job, progress, events);
    } else {
        RunInequality(engine, job, progress, events);
    }
}

}  // namespace tsifrant
