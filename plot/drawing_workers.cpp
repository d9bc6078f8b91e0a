// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing_workers.h"

#include <QThread>

#include <algorithm>

namespace tsifrant::plot {

// Keeps a set of threads waiting and hands them one job at a time. Run publishes the job by
// raising round_ under the mutex, does part 0 itself and waits until running_ is back at zero;
// Serve is the loop in which each thread notices the new round and does its own part. All of them
// share one job_, round_ and running_, so one Run must be over before the next, or the destructor,
// begins.
int DrawingThreads() {
    // Qt counts the cores of the process's affinity, so taskset limits the drawing too.
    return std::max(1, QThread::idealThreadCount());
}

DrawingWorkers::DrawingWorkers(int count) {
    const int total = count > 0 ? count : DrawingThreads();
    for (int number = 1; number < total; ++number) {
        threads_.emplace_back([this, number] { Serve(number); });
    }
}

DrawingWorkers::~DrawingWorkers() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    started_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void DrawingWorkers::Run(const std::function<void(int part)>& part) {
    {
        const std::lock_guard lock(mutex_);
        // Only the address is kept; it stays valid because Run returns after the last thread has
        // finished with it.
        job_ = &part;
        running_ = static_cast<int>(threads_.size());
        ++round_;
    }
    started_.notify_all();
    part(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
}

void DrawingWorkers::Serve(int number) {
    std::uint64_t done = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            started_.wait(lock, [&] { return ending_ || round_ != done; });
            if (ending_) {
                return;
            }
            // Remembering the round makes a stray wake-up go back to waiting, while a thread that
            // was late to wait still sees the round it has not done.
            done = round_;
            job = job_;
        }
        (*job)(number);
        {
            const std::lock_guard lock(mutex_);
            --running_;
        }
        finished_.notify_one();
    }
}

}  // namespace tsifrant::plot
