// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tsifrant::plot {

// The threads a drawing runs on: one for each core the process may use.
int DrawingThreads();

// Threads kept from one drawing to the next, so that each keeps what it has made ready (the
// fonts' glyphs among them): a new thread would first load them again.
class DrawingWorkers {
  public:
    // count threads in all, the calling one included (DrawingThreads when 0).
    explicit DrawingWorkers(int count = 0);
    ~DrawingWorkers();
    DrawingWorkers(const DrawingWorkers&) = delete;
    DrawingWorkers& operator=(const DrawingWorkers&) = delete;

    int Count() const { return static_cast<int>(threads_.size()) + 1; }

    // Runs part(0) on the calling thread and part(1) … part(Count() − 1) on the others, and
    // returns once all have.
    void Run(const std::function<void(int part)>& part);

  private:
    void Serve(int number);

    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t round_ = 0;
    int running_ = 0;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tsifrant::plot
