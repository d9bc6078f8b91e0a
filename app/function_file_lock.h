// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <filesystem>

namespace tsifrant {

// Held while a window saves the function file, so that windows of this and of other processes
// on the same data folder save one after another: the lock file "<file>.lock" beside it. A lock
// left by a process that has ended is taken over.
class FunctionFileLock {
  public:
    // Waits a few seconds for another save to end, then throws FileError. Where the lock file
    // cannot be made at all (a folder that is not writable), the save goes on without it and
    // meets the folder's own error.
    explicit FunctionFileLock(const std::filesystem::path& file);

  private:
    QLockFile lock_;
};

}  // namespace tsifrant
