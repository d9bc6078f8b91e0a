// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "number_text.h"
#include "work_progress.h"

namespace tsifrant {

// Stands in for the window: counts the points, asks to stop after a given number of them and
// keeps the last progress texts.
class RecordingProgress : public WorkProgress {
  public:
    explicit RecordingProgress(std::optional<int> stopAfter = std::nullopt)
        : stopAfter_(stopAfter) {}

    void Started() override { started_before_first_point = points == 0; }
    ProgressAnswer Proceed() override {
        ++points;
        return stopAfter_ && points >= *stopAfter_ ? ProgressAnswer::Stop : ProgressAnswer::GoOn;
    }
    void Report(const ProgressReport& report) override {
        next_point = ToNumberText(report.NextPoint.value());
        remaining = ToNumberText(static_cast<long double>(report.Remaining));
    }

    int points = 0;
    bool started_before_first_point = false;
    std::string next_point = "0";
    std::string remaining = "0";

  private:
    std::optional<int> stopAfter_;
};

}  // namespace tsifrant
