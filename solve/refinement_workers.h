// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

#include "root_refinement.h"

namespace tsifrant {

// What a refinement asks of its window while it runs on the worker threads.
class RefinementProgress {
  public:
    virtual ~RefinementProgress() = default;

    // Every few milliseconds on the calling thread: lets the window serve its events; true
    // ends the refinement, which then gives what it has refined so far.
    virtual bool StopRequested() = 0;

    // How many of the places found are refined, a few times a second while it takes long.
    virtual void ShowRefinement(std::size_t done, std::size_t total) = 0;
};

// One worker's refinement of job number `job`; it ends early when stop is set.
using RefinementJob = std::function<void(std::size_t job, const StopFlag& stop)>;

// Runs jobs 0 to count − 1 on every core. Each worker thread first makes its own job runner
// (with its own copy of the engine); the calling thread meanwhile asks progress about a stop.
// Returns false when a stop ended the run; the jobs finished before it have run whole.
bool RunOnWorkers(std::size_t count, const std::function<RefinementJob()>& makeWorker,
                  RefinementProgress& progress);

}  // namespace tsifrant
