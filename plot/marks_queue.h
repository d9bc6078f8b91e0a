// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "graph_marks.h"

namespace tsifrant::plot {

// Marks found: the number of the request they answer, and the marks.
struct FoundMarks {
    std::uint64_t Number = 0;
    GraphMarks Marks;
};

// Finds a traced graph's marks on a thread of its own, so that a window never waits for them:
// the newest request is answered next, and a search under way stops as soon as a newer one is
// asked for or the request is dropped. Finished runs on the marks' thread.
class MarksQueue {
  public:
    using Finished = std::function<void(FoundMarks found)>;

    explicit MarksQueue(Finished finished);
    ~MarksQueue();
    MarksQueue(const MarksQueue&) = delete;
    MarksQueue& operator=(const MarksQueue&) = delete;

    // The number the marks found will carry.
    std::uint64_t Ask(MarksAsked asked);
    // The request pending or under way is no longer wanted: nothing comes of it.
    void Drop();

  private:
    void Run();

    Finished finished_;
    std::mutex mutex_;
    std::condition_variable asked_;
    std::optional<MarksAsked> pending_;
    std::uint64_t last_ = 0;
    bool ending_ = false;
    std::atomic<bool> newer_{false};
    std::thread thread_;
};

}  // namespace tsifrant::plot
