// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "checked_lock_file.h"
#include "file_error.h"

namespace tsifrant {

// Held while a window saves one of the user's files (the functions, the history), so that
// windows of this and of other processes on the same data folder save one after another: the
// lock file "<file>.lock" beside it. A lock left by a process that has ended is taken over,
// an empty one too: the process ended before it wrote its mark.
class FileSaveLock {
  public:
    static constexpr int DefaultWaitMs = 5000;
    // What to do with a lock file that no window made: refuse the save, or go on without the
    // lock where nobody is there to remove it (the session is ending) and a refusal would lose
    // the user's work.
    enum class Foreign { Refuse, GoOn };

    // Waits up to waitMs for another save to end, then throws FileError: another window is
    // saving, or the lock file holds contents no window wrote. Anything but a regular file at
    // the lock's place (a folder, a FIFO, a device, a link) is refused at once, without
    // waiting on it, or with Foreign::GoOn passed by, ForeignFault telling why. Where the lock
    // file cannot be made (a folder that is not writable), the save goes on without it and
    // meets the folder's own error.
    explicit FileSaveLock(const std::filesystem::path& file, int waitMs = DefaultWaitMs,
                          Foreign foreign = Foreign::Refuse);

    // Why the save goes on without the lock, after Foreign::GoOn.
    const std::optional<FileFault>& ForeignFault() const { return foreignFault_; }

  private:
    CheckedLockFile lock_;
    std::optional<FileFault> foreignFault_;
};

}  // namespace tsifrant
