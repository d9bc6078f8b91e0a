// SPDX-License-Identifier: GPL-3.0-or-later
#include "marks_queue.h"

#include <exception>
#include <utility>

namespace tsifrant::plot {

namespace {

// Stops the search as soon as the queue has something newer to do.
class UntilNewer : public WorkProgress {
  public:
    explicit UntilNewer(const std::atomic<bool>& newer) : newer_(newer) {}
    ProgressAnswer Proceed() override {
        return newer_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }

  private:
    const std::atomic<bool>& newer_;
};

}  // namespace

// The thread starts running inside this initializer list. thread_ is declared last in the class,
// so the mutex, the flags and finished_ are already built when Run first uses them.
MarksQueue::MarksQueue(Finished finished)
    : finished_(std::move(finished)), thread_([this] { Run(); }) {}

MarksQueue::~MarksQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        // Makes a search under way stop at its next progress check, so that the join below need
        // not wait for its full length.
        newer_ = true;
    }
    asked_.notify_one();
    thread_.join();
}

std::uint64_t MarksQueue::Ask(MarksAsked asked) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        number = ++last_;
        // Replaces a request that has not been started yet; that one gets no answer.
        pending_ = std::move(asked);
        newer_ = true;
    }
    asked_.notify_one();
    return number;
}

void MarksQueue::Drop() {
    const std::lock_guard lock(mutex_);
    pending_.reset();
    // No notification is needed, as the thread has nothing to begin; the flag only ends a search
    // under way.
    newer_ = true;
}

void MarksQueue::Run() {
    for (;;) {
        MarksAsked asked;
        std::uint64_t number = 0;
        {
            std::unique_lock lock(mutex_);
            asked_.wait(lock, [this] { return ending_ || pending_.has_value(); });
            if (ending_) {
                return;
            }
            asked = std::move(*pending_);
            pending_.reset();
            // Ask changes last_ and pending_ under the same lock, so last_ is still the number of
            // the request just taken.
            number = last_;
            // Lowered in the same locked step that takes the request: an Ask or Drop coming later
            // raises it again and is not lost.
            newer_ = false;
        }
        UntilNewer progress(newer_);
        std::optional<GraphMarks> marks;
        // An exception leaving the thread's function would end the whole program.
        try {
            marks = FindGraphMarks(asked, progress);
        } catch (const std::exception&) {
            marks = GraphMarks{};  // a formula the engine cannot take has no marks
        }
        // Checked once more because a newer request may come after the search's last progress
        // check. The mutex is not held here, so finished_ may itself call Ask or Drop.
        if (marks && !newer_) {
            finished_({number, std::move(*marks)});
        }
    }
}

}  // namespace tsifrant::plot
