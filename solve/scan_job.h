// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine_context.h"
#include "inequality_solver.h"
#include "nothing_found.h"
#include "relation.h"
#include "root_refinement.h"
#include "scan_refinement.h"
#include "scan_settings.h"
#include "work_progress.h"

namespace tsifrant {

// One scan of the solver: an equation, or an inequality with its relation, over the grid of
// its settings, and whether the roots or the ends of the runs it finds are refined.
struct ScanJob {
    SolverScan Kind = SolverScan::Equation;
    std::string Left;
    std::string Right;
    RelationCode Relation = RelationCode::Greater;
    ScanSettings Settings;
    bool Refine = false;
    // The kept runs of an inequality are refined as soon as the first run past them is found,
    // before it is handed on, instead of after the scan: a writer that holds the kept runs
    // until their ends are refined then holds no more than these.
    bool RefineKeptRunsEarly = false;
};

// How a scan ended: the fault that ended it, if one did, and the places found past the most
// that are refined.
struct ScanEnd {
    std::optional<std::string> Fault;
    std::size_t NotRefined = 0;
};

// What a scan finds, in the order of the grid, and what its refinement adds. The progress and
// the stop go through the job's WorkProgress.
class ScanEvents {
  public:
    virtual ~ScanEvents() = default;
    // A point at which an equation's sides match.
    virtual void Match(double x) = 0;
    // A run of an inequality; kept: it is one of the first runs, whose ends are refined, and
    // KeptRun hands it on again with them.
    virtual void Run(const FoundRun& run, bool kept) = 0;
    // The refinement after the scan begins (none follows a fault).
    virtual void RefinementStarts() {}
    // A refined root of an equation, in increasing order.
    virtual void RefinedRoot(const Root& root) = 0;
    // One of the kept runs, in their order, with its refined ends, or with none (nullptr) when
    // a fault ended the scan before they were refined.
    virtual void KeptRun(const FoundRun& run, const RefinedRun* refined) = 0;
    // The last event of the job.
    virtual void End(const ScanEnd& end) = 0;
};

// Runs the scan, then its refinement unless a fault ended the scan (also after a stop: the
// refinement asks progress again), and hands everything to events. A ConversionError or an
// ArithmeticFault that ends the scan is handed on as its end's fault.
void RunScanJob(EngineContext& engine, const ScanJob& job, WorkProgress& progress,
                ScanEvents& events);

}  // namespace tsifrant
