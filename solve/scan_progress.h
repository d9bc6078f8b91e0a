// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tsifrant {

// What a scan asks of its window. The window owns the stop request: the stop button sets it,
// and the scan reads it after every point.
class ScanProgress {
  public:
    virtual ~ScanProgress() = default;

    // A scan begins: a stop asked for while no scan ran must not cut this one short.
    virtual void ScanStarted() = 0;

    // After each point: lets the window serve pending events; true ends the scan.
    virtual bool StopRequested() = 0;

    // The point to be evaluated next and the count of points still to evaluate, for the labels
    // "Ход расчёта:" and "Осталось расчитать:", which show their number texts. Called after
    // every point: a window writes the texts only when it shows them.
    virtual void ShowProgress(double nextPoint, std::int64_t remaining) = 0;
};

}  // namespace tsifrant
