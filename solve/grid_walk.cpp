// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_walk.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "checked_arithmetic.h"
#include "faults.h"
#include "scan_grid.h"
#include "usable_cores.h"

namespace tsifrant {

namespace {

// Points per share of work: small enough that slow formulas still spread over the workers,
// large enough that handing shares out and merging them costs little beside their tests.
constexpr std::int64_t ChunkPoints = 2048;
// How long the calling thread waits for a share before it asks whoever runs the walk whether
// to go on, so that a window stays live during slow shares.
constexpr auto AskPause = std::chrono::milliseconds(20);
constexpr std::int64_t AskPauseNs = std::chrono::nanoseconds(AskPause).count();

// One share of the grid's points. The calling thread forms the points, or only guesses the first
// and leaves the rest to the worker that tests them. The worker tests the share and lists the
// points the take must see; the calling thread merges the shares in grid order.
struct Chunk {
    std::int64_t first = 0;        // index of its first point in the walk
    std::int64_t count = 0;        // its points
    bool endsWalk = false;         // its last point is the walk's last
    std::vector<double> points;    // count points, then the point after the last (the last
                                   // again where the walk ends with it)
    bool guessed = false;          // points[0] is a guess, the rest are still to be formed
    std::int64_t firstTicks = 0;   // when guessed, the ticks points[0] was made from
    std::exception_ptr walkFault;  // forming the point after the last failed
    bool passesEnd = false;        // points[tested] passes the far end: the walk ends before it
    std::vector<PointOutcome> outcomes;
    std::vector<std::int64_t> handed;  // the points the take sees, in order
    std::unique_ptr<bool[]> keeps;     // which tested points are kept with their neighbours
    std::unique_ptr<bool[]> passes;    // whether the take may pass over the next tested point
    std::int64_t tested = 0;           // points whose outcome is in outcomes
    std::exception_ptr testFault;      // the test of point `tested` failed
    std::atomic<bool> done{false};     // tested, handed and testFault are final
};

// The walk's last chunk stands at its last point once that is taken.
void EndAtLastPoint(Chunk& chunk) {
    if (chunk.endsWalk) {
        chunk.points[static_cast<std::size_t>(chunk.count)] =
            chunk.points[static_cast<std::size_t>(chunk.count - 1)];
    }
}

// Forms the chunk's points after point `from`, each from the one before; a failure ends the chunk
// at the point before it.
void FormPoints(Chunk& chunk, double step, std::int64_t from = 0) {
    double x = chunk.points[static_cast<std::size_t>(from)];
    // No point is formed beyond the walk's last.
    const std::int64_t formed = chunk.endsWalk ? chunk.count - 1 : chunk.count;
    for (std::int64_t k = from; k < formed; ++k) {
        try {
            x = NextPoint(x, step);
        } catch (...) {
            // The walk ends after point k: the chunk keeps the points up to it.
            chunk.count = k + 1;
            chunk.walkFault = std::current_exception();
            return;
        }
        chunk.points[static_cast<std::size_t>(k + 1)] = x;
    }
    EndAtLastPoint(chunk);
}

// Forms the points of a chunk whose first point stands for firstTicks, where each point likely
// lies ticksPerStep after the one before: every point is made from its own ticks and then
// checked to be the point after the one before, so that the steps do not wait for each other.
// From the first point that is not, the rest are formed one from the other.
void FormRisingPoints(Chunk& chunk, double step, std::int64_t firstTicks,
                      std::int64_t ticksPerStep) {
    std::int64_t rise = 0;
    std::int64_t lastTicks = 0;
    if (__builtin_mul_overflow(chunk.count, ticksPerStep, &rise) ||
        __builtin_add_overflow(firstTicks, rise, &lastTicks)) {
        FormPoints(chunk, step);
        return;
    }
    std::int64_t ticks = firstTicks;
    const std::int64_t formed = chunk.endsWalk ? chunk.count - 1 : chunk.count;
    for (std::int64_t k = 0; k < formed; ++k) {
        ticks += ticksPerStep;
        const auto at = static_cast<std::size_t>(k);
        bool next = false;
        try {
            next = TicksAfter(chunk.points[at], step) == ticks;
        } catch (const ArithmeticFault&) {
        }
        if (!next) {
            FormPoints(chunk, step, k);
            return;
        }
        chunk.points[at + 1] = PointAtTicks(ticks);
    }
    EndAtLastPoint(chunk);
}

// Bit for bit, so that -0 and +0 differ.
bool SamePoint(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Where the points of the chunks come from.
enum class Forming {
    Serial,        // the calling thread forms each from the one before, as far as ahead_
    Guessed,       // the calling thread guesses each chunk's first point, its worker forms it
    GuessesEnded,  // no further guess: the chunks from filled_ on wait for the serial walk
};

class ParallelWalk {
  public:
    ParallelWalk(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                 const PointTest& test, const BlockTest& blockTest, const PointTake& take,
                 PassOver passOver, const KeepAround& keepAround)
        : engine_(engine),
          settings_(settings),
          progress_(progress),
          test_(test),
          blockTest_(blockTest),
          take_(take),
          passOver_(passOver),
          keepAround_(keepAround) {}

    ~ParallelWalk() { StopWorkers(); }
    ParallelWalk(const ParallelWalk&) = delete;
    ParallelWalk& operator=(const ParallelWalk&) = delete;

    double Run() {
        progress_.Started();
        const double start = settings_.ScanMin;
        const GridCount grid = CountGrid(settings_);
        pointCount_ = grid.points;
        endUncounted_ = !grid.exact;
        const std::int64_t pointCount = grid.points + grid.spare;
        if (pointCount == 0) {
            return start;
        }
        chunkCount_ = (pointCount - 1) / ChunkPoints + 1;
        lastCount_ = pointCount - (chunkCount_ - 1) * ChunkPoints;
        const unsigned cores = UsableCores();
        const auto workers = static_cast<std::int64_t>(std::min<std::int64_t>(cores, chunkCount_));
        workerCount_ = workers;
        // Room for the workers to go on while the calling thread waits for a slow share.
        ahead_ = 4 * workers + 2;
        slots_.resize(static_cast<std::size_t>(ahead_));
        for (auto& slot : slots_) {
            slot = std::make_unique<Chunk>();
        }
        formFrom_ = start;
        taken_ = start;
        last_ = start;
        FillOne();
        if (FindTicksPerStep(Slot(0))) {
            forming_ = Forming::Guessed;
        }
        Fill();
        StartWorkers();
        return Take();
    }

  private:
    Chunk& Slot(std::int64_t chunk) { return *slots_[static_cast<std::size_t>(chunk % ahead_)]; }

    // Readies the chunks up to ahead_ beyond the one being taken.
    void Fill() {
        const std::int64_t before = filled_;
        while (filled_ < chunkCount_ && !walkFailed_ && forming_ != Forming::GuessesEnded &&
               filled_ - taking_ < ahead_) {
            FillOne();
        }
        // Idle workers are woken once for all the chunks readied, never while all are busy.
        if (filled_ > before && waitingWorkers_.load() > 0) {
            const std::lock_guard lock(mutex_);
            filledChanged_.notify_all();
        }
    }

    // Readies chunk filled_: forms its points from the walk's, or guesses its first point.
    void FillOne() {
        Chunk& chunk = Slot(filled_);
        chunk.first = filled_ * ChunkPoints;
        chunk.endsWalk = filled_ + 1 == chunkCount_;
        chunk.count = chunk.endsWalk ? lastCount_ : ChunkPoints;
        chunk.points.resize(static_cast<std::size_t>(chunk.count + 1));
        // Every outcome the take sees is written by its test.
        chunk.outcomes.resize(static_cast<std::size_t>(chunk.count));
        chunk.walkFault = nullptr;
        chunk.testFault = nullptr;
        chunk.handed.clear();
        chunk.passesEnd = false;
        chunk.tested = 0;
        chunk.done.store(false, std::memory_order_relaxed);
        chunk.guessed = forming_ == Forming::Guessed;
        if (chunk.guessed) {
            const std::optional<std::int64_t> guess = Guess(chunk.first);
            if (!guess) {
                forming_ = Forming::GuessesEnded;
                return;
            }
            chunk.firstTicks = *guess;
            chunk.points[0] = PointAtTicks(*guess);
        } else {
            chunk.points[0] = formFrom_;
            FormPoints(chunk, settings_.ScanStep);
            formFrom_ = chunk.points[static_cast<std::size_t>(chunk.count)];
        }
        walkFailed_.store(chunk.walkFault != nullptr);
        filled_.store(filled_ + 1);
    }

    // Whether the ticks of the first chunk's points rise by the same count at every step, as
    // they do wherever a sum of point and step is exact to well within a tick: the points of
    // the later chunks are then guessed from that count.
    bool FindTicksPerStep(const Chunk& chunk) {
        if (chunkCount_ < 2 || chunk.walkFault) {
            return false;
        }
        // Every point of the chunk was formed, so none of these steps fails.
        std::int64_t before = TicksAfter(chunk.points[0], settings_.ScanStep);
        firstTicks_ = before;
        for (std::int64_t k = 1; k < chunk.count; ++k) {
            const std::int64_t ticks =
                TicksAfter(chunk.points[static_cast<std::size_t>(k)], settings_.ScanStep);
            std::int64_t rise = 0;
            if (__builtin_sub_overflow(ticks, before, &rise) || (k > 1 && rise != ticksPerStep_)) {
                return false;
            }
            ticksPerStep_ = rise;
            before = ticks;
        }
        return true;
    }

    // The ticks of point `index` (1 or more) as those of the first chunk rise; none beyond 64
    // bits.
    std::optional<std::int64_t> Guess(std::int64_t index) const {
        std::int64_t rise = 0;
        std::int64_t ticks = 0;
        if (__builtin_mul_overflow(index - 1, ticksPerStep_, &rise) ||
            __builtin_add_overflow(firstTicks_, rise, &ticks)) {
            return std::nullopt;
        }
        return ticks;
    }

    void FormGuessed(Chunk& chunk) const {
        FormRisingPoints(chunk, settings_.ScanStep, chunk.firstTicks, ticksPerStep_);
    }

    // Drops the chunks from `chunk` on, readied or under test, and walks on from the point
    // after the last one taken, forming each point from the one before.
    void FormSeriallyFrom(std::int64_t chunk) {
        StopWorkers();
        stopping_ = false;
        forming_ = Forming::Serial;
        filled_.store(chunk);
        walkFailed_.store(false);
        formFrom_ = taken_;
        claimed_.store(chunk);
        Fill();
        StartWorkers();
    }

    void StartWorkers() {
        for (std::int64_t k = 0; k < workerCount_; ++k) {
            workers_.emplace_back([this, engine = engine_]() mutable { Work(engine); });
        }
    }

    void Work(EngineContext& engine) {
        for (;;) {
            const std::optional<std::int64_t> chunkIndex = Claim();
            if (!chunkIndex) {
                return;
            }
            Test(Slot(*chunkIndex), engine);
        }
    }

    // Claims the next chunk no one tests yet when it is readied.
    std::optional<std::int64_t> ClaimReadied() {
        std::int64_t next = claimed_.load();
        while (next < filled_.load()) {
            if (claimed_.compare_exchange_weak(next, next + 1)) {
                return next;
            }
        }
        return std::nullopt;
    }

    // Claims the next chunk no one tests yet once it is readied, waiting for it only when the
    // calling thread lags behind; none when the walk ends or stops.
    std::optional<std::int64_t> Claim() {
        if (std::optional<std::int64_t> chunk = ClaimReadied()) {
            return chunk;
        }
        std::unique_lock lock(mutex_);
        ++waitingWorkers_;
        for (;;) {
            if (stopping_.load() || claimed_.load() >= chunkCount_ ||
                (walkFailed_.load() && claimed_.load() >= filled_.load())) {
                --waitingWorkers_;
                return std::nullopt;
            }
            if (std::optional<std::int64_t> chunk = ClaimReadied()) {
                --waitingWorkers_;
                return chunk;
            }
            filledChanged_.wait(lock);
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

    // Tests the chunk's points up to the first that fails, lists the ones the take must see and
    // hands the chunk to the calling thread; nothing when the walk stops meanwhile.
    void Test(Chunk& chunk, EngineContext& engine) {
        const auto start = std::chrono::steady_clock::now();
        if (chunk.guessed) {
            FormGuessed(chunk);
        }
        // Where the count was not exact, the walk ends at the first point past the far end.
        std::int64_t count = chunk.count;
        if (endUncounted_) {
            for (std::int64_t k = 0; k < count; ++k) {
                if (Passes(chunk.points[static_cast<std::size_t>(k)])) {
                    chunk.passesEnd = true;
                    count = k;
                    break;
                }
            }
        }
        const std::int64_t block = blockTest_ ? static_cast<std::int64_t>(PointBlock) : 1;
        std::int64_t tested = 0;
        while (tested < count && !chunk.testFault) {
            if (stopping_.load(std::memory_order_relaxed)) {
                return;
            }
            const std::int64_t end = std::min(count, tested + block);
            if (blockTest_ && TestBlock(chunk, tested, end, engine)) {
                tested = end;
                continue;
            }
            for (; tested < end && TestPoint(chunk, tested, engine); ++tested) {
            }
        }
        chunk.tested = tested;
        ListHanded(chunk);
        lastShareNs_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now() - start)
                               .count(),
                           std::memory_order_relaxed);
        chunk.done.store(true);
        if (awaited_.load() == &chunk) {
            const std::lock_guard lock(mutex_);
            doneChanged_.notify_one();
        }
    }

    // The chunk's tested points the take must see: all but those it may pass over after the
    // point before them and before the point after them. The first and the last stay, so the
    // take stands at the chunk's last point after it, as after taking every point.
    // The second and the one before the last stay too, so that a point kept around in a
    // neighbouring chunk has its neighbours here.
    void ListHanded(Chunk& chunk) const {
        const std::int64_t tested = chunk.tested;
        const PointOutcome* outcomes = chunk.outcomes.data();
        if (!chunk.keeps) {
            chunk.keeps = std::make_unique<bool[]>(ChunkPoints);
        }
        if (!chunk.passes) {
            chunk.passes = std::make_unique<bool[]>(ChunkPoints);
        }
        bool* kept = chunk.keeps.get();
        bool* passes = chunk.passes.get();
        std::fill_n(kept, tested, false);
        if (keepAround_) {
            keepAround_(outcomes, static_cast<std::size_t>(tested), kept, passes);
        } else {
            for (std::int64_t k = 0; k + 1 < tested; ++k) {
                passes[k] = passOver_ && passOver_(outcomes[k], outcomes[k + 1]);
            }
        }
        bool passed = false;  // whether point k may be passed over after point k - 1
        for (std::int64_t k = 0; k < tested; ++k) {
            const bool passesNext = k + 1 < tested && passes[k];
            // Point k is seen where it or a neighbour is kept with its neighbours (only asked
            // where k has a point on both sides).
            if (!(passed && passesNext) || k == 1 || k + 2 == tested || kept[k - 1] || kept[k] ||
                kept[k + 1]) {
                chunk.handed.push_back(k);
            }
            passed = passesNext;
        }
    }

    // Tests points from to end of chunk at once; false when that failed, to test them one at a
    // time.
    bool TestBlock(Chunk& chunk, std::int64_t from, std::int64_t end, EngineContext& engine) {
        const auto at = static_cast<std::size_t>(from);
        try {
            blockTest_(engine, &chunk.points[at], static_cast<std::size_t>(end - from),
                       &chunk.outcomes[at]);
        } catch (...) {
            return false;
        }
        return true;
    }

    // Waits until a worker has handed the chunk over, asking whoever runs the walk whether to
    // go on while it waits; false when the answer is to stop.
    bool Await(const Chunk& chunk) {
        // While shares take less than a pause, the calling thread tests the next ones itself
        // rather than sleep: it is back in time to merge and to ask.
        while (!chunk.done.load(std::memory_order_acquire) &&
               lastShareNs_.load(std::memory_order_relaxed) < AskPauseNs) {
            const std::optional<std::int64_t> other = ClaimReadied();
            if (!other) {
                break;
            }
            Test(Slot(*other), engine());
        }
        if (chunk.done.load(std::memory_order_acquire)) {
            return true;
        }
        std::unique_lock lock(mutex_);
        awaited_.store(&chunk);
        while (!doneChanged_.wait_for(lock, AskPause, [&] { return chunk.done.load(); })) {
            awaited_.store(nullptr);
            lock.unlock();
            if (progress_.Waiting() == ProgressAnswer::Stop) {
                return false;
            }
            lock.lock();
            awaited_.store(&chunk);
        }
        awaited_.store(nullptr);
        return true;
    }

    // Merges the chunks in grid order as the workers hand them over: each chunk's listed points
    // are handed to take, then the window is asked whether to stop and the progress is shown.
    // A chunk no worker has begun the calling thread tests itself. A chunk whose first point was
    // guessed counts only when the guess is the point after the last one taken, bit for bit:
    // its points are then the walk's own. A stop ends the walk at the last point merged.
    double Take() {
        for (taking_ = 0; taking_ < chunkCount_; ++taking_) {
            if (taking_ == filled_) {
                if (forming_ != Forming::GuessesEnded) {
                    break;  // forming the points failed before this chunk
                }
                FormSeriallyFrom(taking_);
            }
            if (Slot(taking_).guessed && !SamePoint(Slot(taking_).points[0], taken_)) {
                FormSeriallyFrom(taking_);
            }
            Chunk& chunk = Slot(taking_);
            std::int64_t unclaimed = taking_;
            if (claimed_.compare_exchange_strong(unclaimed, taking_ + 1)) {
                Test(chunk, engine());
            } else if (!Await(chunk)) {
                return StopAtLast();
            }
            for (const std::int64_t k : chunk.handed) {
                const auto at = static_cast<std::size_t>(k);
                take_(chunk.points[at], chunk.outcomes[at]);
            }
            if (chunk.tested == 0 && chunk.passesEnd) {
                // The point after the last one merged passes the far end: that one is the last.
                Finish(nullptr);
                if (lastIndex_ >= 0) {
                    progress_.Report({lastIndex_ + 1, 0, last_});
                }
                return last_;
            }
            if (chunk.tested == 0) {
                return Finish(chunk.testFault);
            }
            last_ = chunk.points[static_cast<std::size_t>(chunk.tested - 1)];
            lastIndex_ = chunk.first + chunk.tested - 1;
            if (progress_.Proceed() == ProgressAnswer::Stop) {
                return StopAtLast();
            }
            if (chunk.testFault) {
                // The point after the last one tested is where the test failed.
                ReportAfter(lastIndex_, chunk.points[static_cast<std::size_t>(chunk.tested)]);
                return Finish(chunk.testFault);
            }
            if (chunk.walkFault) {
                // Forming the point after the last one failed: the last one is the current.
                if (lastIndex_ > 0) {
                    ReportAfter(lastIndex_ - 1, last_);
                }
                return Finish(chunk.walkFault);
            }
            if (chunk.passesEnd) {
                Finish(nullptr);
                progress_.Report({lastIndex_ + 1, 0, last_});
                return last_;
            }
            ReportAfter(lastIndex_, chunk.points[static_cast<std::size_t>(chunk.count)]);
            taken_ = chunk.points[static_cast<std::size_t>(chunk.count)];
            Fill();
        }
        return taken_;
    }

    // Shows the progress after the point of the given index, next the one to be tested.
    void ReportAfter(std::int64_t index, double next) {
        progress_.Report({index + 1, std::max<std::int64_t>(0, pointCount_ - 1 - index), next});
    }

    // Ends the walk after a stop at the last point merged, which the progress shows as the
    // current one, as a walk that stopped right after it would.
    double StopAtLast() {
        Finish(nullptr);
        if (lastIndex_ < 0) {
            return settings_.ScanMin;
        }
        if (lastIndex_ > 0) {
            ReportAfter(lastIndex_ - 1, last_);
        }
        return last_;
    }

    // Whether x lies past the far end, where the count of the points was not exact.
    bool Passes(double x) const { return endUncounted_ && PassesScanEnd(x, settings_); }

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
    const BlockTest& blockTest_;
    const PointTake& take_;
    PassOver passOver_;
    const KeepAround& keepAround_;

    std::int64_t pointCount_ = 0;  // the points the count announced
    bool endUncounted_ = false;    // the walk ends at the first point past the far end
    std::int64_t chunkCount_ = 0;
    std::int64_t lastCount_ = 0;
    std::int64_t ahead_ = 0;
    std::int64_t workerCount_ = 0;
    std::vector<std::unique_ptr<Chunk>> slots_;
    Forming forming_ = Forming::Serial;
    double formFrom_ = 0;  // the point the serial walk forms next
    double taken_ = 0;     // the point after the last one taken, as the serial walk gives it
    std::int64_t firstTicks_ = 0;    // the ticks of point 1
    std::int64_t ticksPerStep_ = 0;  // their rise from one point to the next in chunk 0
    std::int64_t taking_ = 0;
    double last_ = 0;              // the last point merged, ScanMin before any
    std::int64_t lastIndex_ = -1;  // its index in the walk; none yet

    std::mutex mutex_;
    std::condition_variable filledChanged_;
    std::condition_variable doneChanged_;
    // Each side wakes the other only when it waits, so that shares change hands without calls
    // into the kernel while both keep up.
    std::atomic<std::int64_t> waitingWorkers_{0};
    // How long the latest share took to test; a slow first share is waited for.
    std::atomic<std::int64_t> lastShareNs_{AskPauseNs};
    std::atomic<const Chunk*> awaited_{nullptr};  // the chunk the calling thread waits for
    std::atomic<std::int64_t> filled_{0};         // written only by the calling thread
    std::atomic<bool> walkFailed_{false};         // likewise
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> claimed_{0};  // the next chunk no one tests yet
    std::unique_ptr<EngineContext> own_;
    std::vector<std::thread> workers_;
};

}  // namespace

double WalkGrid(EngineContext& engine, const ScanSettings& settings, WorkProgress& progress,
                const PointTest& test, const BlockTest& blockTest, const PointTake& take,
                PassOver passOver, const KeepAround& keepAround) {
    ParallelWalk walk(engine, settings, progress, test, blockTest, take, passOver, keepAround);
    return walk.Run();
}

}  // namespace tsifrant
