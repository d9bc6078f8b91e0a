// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>

#include "root_refinement.h"
#include "work_progress.h"

namespace tsifrant {

// One worker's refinement of job number `job`; it ends early when stop is set.
using RefinementJob = std::function<void(std::size_t job, const StopFlag& stop)>;

// Runs jobs 0 to count − 1 on every core. Each worker thread first makes its own job runner
// (with its own copy of the engine); the calling thread asks progress once before they start
// and every few milliseconds after whether to go on, and reports the jobs done and left between. Returns false when
// a stop ended the run, which then gives what it has refined so far; the jobs finished before
// it have run whole.
bool RunOnWorkers(std::size_t count, const std::function<RefinementJob()>& makeWorker,
                  WorkProgress& progress);

}  // namespace tsifrant
