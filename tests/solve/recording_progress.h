// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "number_text.h"
#include "work_progress.h"

namespace tsifrant {

// Stands in for the window: counts its questions (one a share of points, or a point of a
// refinement), asks to stop after a given number of them and keeps the last progress texts.
// Asked while the work waits, it answers as it last did, so that a stop does not hang on how
// long the workers take.
class RecordingProgress : public WorkProgress {
  public:
    explicit RecordingProgress(std::optional<int> stopAfter = std::nullopt)
        : stopAfter_(stopAfter) {}

    void Started() override { started_before_first_point = points == 0; }
    ProgressAnswer Proceed() override {
        ++points;
        return Answer();
    }
    ProgressAnswer Waiting() override { return Answer(); }
    void Report(const ProgressReport& report) override {
        next_point = ToNumberText(report.NextPoint.value());
        remaining = ToNumberText(static_cast<long double>(report.Remaining));
        done = report.Done;
    }

    int points = 0;
    bool started_before_first_point = false;
    std::string next_point = "0";
    std::string remaining = "0";
    std::int64_t done = 0;  // the steps done, as last reported

  private:
    ProgressAnswer Answer() const {
        return stopAfter_ && points >= *stopAfter_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }
    std::optional<int> stopAfter_;
};

}  // namespace tsifrant
