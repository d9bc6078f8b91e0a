// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_walk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "checked_arithmetic.h"
#include "scan_grid.h"

namespace tsifrant {

namespace {

// Points per share of work: small enough that slow formulas still spread over the workers and
// the calling thread takes points as they come, large enough that handing shares out costs
// little.
constexpr std::int64_t ChunkPoints = 2048;
// How long the calling thread waits for the workers before it looks again.
constexpr auto TakePause = std::chrono::microseconds(100);

// One share of the grid's points. The calling thread fills the points, one worker tests them.
struct Chunk {
    std::int64_t first = 0;        // index of its first point in the walk
    std::int64_t count = 0;        // its points
    std::vector<double> points;    // count points, then the point after the last
    std::exception_ptr walkFault;  // forming the point after the last failed
    std::vector<PointOutcome> outcomes;
    std::atomic<std::int64_t> tested{0};  // points whose outcome is in outcomes
    std::atomic<bool> failed{false};      // the test of point `tested` failed
    std::exception_ptr testFault;
};

class ParallelWalk {
  public:
    ParallelWalk(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                 const PointTest& test, const PointTake& take)
        : engine_(engine), settings_(settings), progress_(progress), test_(test), take_(take) {}

    ~ParallelWalk() { StopWorkers(); }
    ParallelWalk(const ParallelWalk&) = delete;
    ParallelWalk& operator=(const ParallelWalk&) = delete;

    double Run() {
        progress_.Started();
        const double start = settings_.ScanMin;
        grid_ = MakeScanGrid(settings_);
        if (grid_.LastIndex < grid_.FirstIndex) {
            return start;
        }
        const std::int64_t pointCount =
            CheckedAdd(CheckedSubtract(grid_.LastIndex, grid_.FirstIndex), 1);
        chunkCount_ = (pointCount - 1) / ChunkPoints + 1;
        lastCount_ = pointCount - (chunkCount_ - 1) * ChunkPoints;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const auto workers = static_cast<std::int64_t>(std::min<std::int64_t>(cores, chunkCount_));
        ahead_ = 2 * workers + 2;
        slots_.resize(static_cast<std::size_t>(ahead_));
        for (auto& slot : slots_) {
            slot = std::make_unique<Chunk>();
        }
        nextPoint_ = start;
        Fill();
        for (std::int64_t k = 0; k < workers; ++k) {
            workers_.emplace_back([this, engine = engine_]() mutable { Work(engine); });
        }
        return Take();
    }

  private:
    Chunk& Slot(std::int64_t chunk) { return *slots_[static_cast<std::size_t>(chunk % ahead_)]; }

    // Forms the points of the chunks up to ahead_ beyond the one being taken.
    void Fill() {
        while (filled_ < chunkCount_ && !walkFailed_ && filled_ - taking_ < ahead_) {
            Chunk& chunk = Slot(filled_);
            chunk.first = filled_ * ChunkPoints;
            chunk.count = filled_ + 1 == chunkCount_ ? lastCount_ : ChunkPoints;
            chunk.points.resize(static_cast<std::size_t>(chunk.count + 1));
            chunk.outcomes.assign(static_cast<std::size_t>(chunk.count), PointOutcome{});
            chunk.walkFault = nullptr;
            chunk.testFault = nullptr;
            chunk.tested.store(0, std::memory_order_relaxed);
            chunk.failed.store(false, std::memory_order_relaxed);
            bool walkFailed = false;
            double x = nextPoint_;
            chunk.points[0] = x;
            for (std::int64_t k = 0; k < chunk.count; ++k) {
                try {
                    x = NextPoint(x, settings_.ScanStep);
                } catch (...) {
                    // The walk ends after point k: the chunk keeps the points up to it.
                    chunk.count = k + 1;
                    chunk.walkFault = std::current_exception();
                    walkFailed = true;
                    break;
                }
                chunk.points[static_cast<std::size_t>(k + 1)] = x;
            }
            nextPoint_ = x;
            {
                const std::lock_guard lock(mutex_);
                ++filled_;
                walkFailed_ = walkFailed;
            }
            filledChanged_.notify_all();
        }
    }

    void Work(EngineContext& engine) {
        for (;;) {
            const std::int64_t chunkIndex = claimed_.fetch_add(1);
            {
                std::unique_lock lock(mutex_);
                filledChanged_.wait(lock, [&] {
                    return stopping_ || filled_ > chunkIndex || chunkIndex >= chunkCount_ ||
                           (walkFailed_ && chunkIndex >= filled_);
                });
                if (stopping_ || chunkIndex >= filled_) {
                    return;
                }
            }
            Test(Slot(chunkIndex), engine);
        }
    }

    // Tests point k of chunk; false when the test failed, its failure kept in the chunk.
    bool TestPoint(Chunk& chunk, std::int64_t k, EngineContext& engine) {
        try {
            chunk.outcomes[static_cast<std::size_t>(k)] =
                test_(engine, chunk.points[static_cast<std::size_t>(k)]);
        } catch (...) {
            chunk.testFault = std::current_exception();
            return false;
        }
        return true;
    }

    void Test(Chunk& chunk, EngineContext& engine) {
        for (std::int64_t k = 0; k < chunk.count; ++k) {
            if (stopping_.load(std::memory_order_relaxed)) {
                return;
            }
            if (!TestPoint(chunk, k, engine)) {
                chunk.failed.store(true, std::memory_order_release);
                return;
            }
            chunk.tested.store(k + 1, std::memory_order_release);
        }
    }

    // Takes the points in grid order as the workers finish them. A chunk no worker has begun
    // (the first always) the calling thread tests itself, point by point as it takes them, so
    // that the window is asked about a stop right after the first point as ever.
    double Take() {
        for (taking_ = 0; taking_ < chunkCount_; ++taking_) {
            if (taking_ >= filled_) {
                break;  // forming the points failed before this chunk
            }
            Chunk& chunk = Slot(taking_);
            std::int64_t unclaimed = taking_;
            const bool own =
                taking_ == 0 || claimed_.compare_exchange_strong(unclaimed, taking_ + 1);
            std::int64_t k = 0;
            while (k < chunk.count) {
                std::int64_t tested = k + 1;
                if (own) {
                    if (!TestPoint(chunk, k, engine())) {
                        return Finish(chunk.testFault);
                    }
                } else {
                    const bool failed = chunk.failed.load(std::memory_order_acquire);
                    tested = chunk.tested.load(std::memory_order_acquire);
                    if (k == tested) {
                        if (failed) {
                            return Finish(chunk.testFault);
                        }
                        Fill();
                        std::this_thread::sleep_for(TakePause);
                        continue;
                    }
                }
                for (; k < tested; ++k) {
                    const auto at = static_cast<std::size_t>(k);
                    take_(chunk.points[at], chunk.outcomes[at]);
                    if (progress_.Proceed() == ProgressAnswer::Stop) {
                        Finish(nullptr);
                        return chunk.points[at];
                    }
                    if (k + 1 == chunk.count && chunk.walkFault) {
                        return Finish(chunk.walkFault);
                    }
                    const std::int64_t index = chunk.first + k;
                    progress_.Report({index + 1, grid_.LastIndex - (grid_.FirstIndex + index),
                                      chunk.points[at + 1]});
                }
            }
            Fill();
        }
        return nextPoint_;
    }

    // The calling thread's own copy of the engine for the chunks it tests.
    EngineContext& engine() {
        if (!own_) {
            own_ = std::make_unique<EngineContext>(engine_);
        }
        return *own_;
    }

    // Ends the walk, throwing fault when there is one.
    double Finish(const std::exception_ptr& fault) {
        StopWorkers();
        if (fault) {
            std::rethrow_exception(fault);
        }
        return 0;
    }

    void StopWorkers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        filledChanged_.notify_all();
        for (std::thread& worker : workers_) {
            worker.join();
        }
        workers_.clear();
    }

    EngineContext& engine_;
    const ScanSettings& settings_;
    WorkProgress& progress_;
    const PointTest& test_;
    const PointTake& take_;

    ScanGrid grid_{};
    std::int64_t chunkCount_ = 0;
    std::int64_t lastCount_ = 0;
    std::int64_t ahead_ = 0;
    std::vector<std::unique_ptr<Chunk>> slots_;
    double nextPoint_ = 0;
    std::int64_t taking_ = 0;

    std::mutex mutex_;
    std::condition_variable filledChanged_;
    std::int64_t filled_ = 0;  // guarded by mutex_ for the workers; written only here
    bool walkFailed_ = false;  // guarded as filled_
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> claimed_{1};  // the first chunk is the calling thread's
    std::unique_ptr<EngineContext> own_;
    std::vector<std::thread> workers_;
};

}  // namespace

double WalkGrid(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                const PointTest& test, const PointTake& take) {
    ParallelWalk walk(engine, settings, progress, test, take);
    return walk.Run();
}

}  // namespace tsifrant
