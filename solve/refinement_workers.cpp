// SPDX-License-Identifier: GPL-3.0-or-later
#include "refinement_workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "usable_cores.h"

namespace tsifrant {

namespace {

// How long the calling thread waits for the workers before it asks its window again.
constexpr auto ProgressPause = std::chrono::milliseconds(20);

}  // namespace

bool RunOnWorkers(std::size_t count, const std::function<RefinementJob()>& makeWorker,
                  WorkProgress& progress) {
    if (count == 0) {
        return true;
    }
    // Asked before any worker starts, so that a stop already given refines nothing, however
    // quickly the workers would run.
    if (progress.Proceed() == ProgressAnswer::Stop) {
        return false;
    }
    StopFlag stop{false};
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex mutex;
    std::condition_variable finished;
    const auto work = [&] {
        const RefinementJob run = makeWorker();
        for (std::size_t job = next++; job < count && !stop.load(); job = next++) {
            run(job, stop);
            const std::lock_guard lock(mutex);
            ++done;
            finished.notify_all();
        }
    };
    const std::size_t workers = std::min<std::size_t>(count, UsableCores());
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < workers; ++k) {
        threads.emplace_back(work);
    }
    for (;;) {
        if (progress.Proceed() == ProgressAnswer::Stop) {
            stop = true;
            break;
        }
        std::size_t shown = 0;
        {
            std::unique_lock lock(mutex);
            finished.wait_for(lock, ProgressPause, [&] { return done == count; });
            shown = done;
        }
        if (shown == count) {
            break;
        }
        progress.Report({static_cast<std::int64_t>(shown), static_cast<std::int64_t>(count - shown),
                         std::nullopt});
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return !stop.load();
}

}  // namespace tsifrant
