// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QPoint>
#include <memory>

#include "checked_lock_file.h"

namespace tsifrant {

// Where a window of the program opens: the designed place for the first window on a data
// folder, and a step further down and to the right for each other window open on it, so that
// a second window does not hide the first. Each open window holds a lock file "window-<n>.lock"
// in the data folder for its place; a place left by a process that has ended is taken again, and
// so is a place whose lock no window made (a FIFO, a link, contents no window wrote).
class WindowPlace {
  public:
    static constexpr QPoint First{135, 66};
    static constexpr int Step = 32;
    static constexpr int Places = 10;

    explicit WindowPlace(const QDir& dataFolder);

    // The top left corner of the window's frame.
    QPoint TopLeft() const { return First + QPoint(Step, Step) * number_; }

  private:
    std::unique_ptr<CheckedLockFile> held_;
    int number_ = 0;
};

}  // namespace tsifrant
