// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "number_text.h"
#include "scan_progress.h"

namespace tsifrant {

// Stands in for the window: counts the points, asks to stop after a given number of them and
// keeps the last progress texts.
class RecordingProgress : public ScanProgress {
  public:
    explicit RecordingProgress(std::optional<int> stopAfter = std::nullopt)
        : stopAfter_(stopAfter) {}

    void ScanStarted() override { started_before_first_point = points == 0; }
    bool StopRequested() override {
        ++points;
        return stopAfter_ && points >= *stopAfter_;
    }
    void ShowProgress(double next, std::int64_t left) override {
        next_point = ToNumberText(next);
        remaining = ToNumberText(static_cast<long double>(left));
    }

    int points = 0;
    bool started_before_first_point = false;
    std::string next_point = "0";
    std::string remaining = "0";

  private:
    std::optional<int> stopAfter_;
};

}  // namespace tsifrant
