// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace tsifrant {

// What went wrong with one of the user's files: which file, at which step, and why. The window
// words it in its own language; Describe gives the command line's English text.
struct FileFault {
    enum class Action { Open, Read, Save };
    enum class Reason {
        System,          // Error holds the system's errno
        NotRegularFile,  // a FIFO, a device or a socket at the file's place
        Unencodable,     // Item names the function whose text has no Windows-1251 form
        LockHeld,        // another window is saving the file
        LockUnreadable,  // the lock file holds no window's mark: a folder or damaged contents
        LockNotRegular,  // a FIFO, a device, a socket or a symbolic link at the lock's place
    };

    Action Doing = Action::Open;
    std::string File;
    // The step of a save that failed ("create", "write", "flush", "close", "rename", "keep",
    // "lock") and the file it worked on; both empty for opening and reading.
    std::string Step;
    std::string StepFile;
    Reason Why = Reason::System;
    int Error = 0;
    int Item = 0;
};

inline FileFault MakeFault(FileFault::Action doing, std::string file, int error,
                           FileFault::Reason why = FileFault::Reason::System) {
    FileFault fault;
    fault.Doing = doing;
    fault.File = std::move(file);
    fault.Error = error;
    fault.Why = why;
    return fault;
}

// The fault in English: "Cannot save file "f" (rename "f.new"): Is a directory".
std::string Describe(const FileFault& fault);

// A user's file could not be read or written. what() is Describe's text.
class FileError : public std::runtime_error {
  public:
    explicit FileError(FileFault fault) : std::runtime_error(Describe(fault)), fault_(fault) {}
    const FileFault& Fault() const { return fault_; }

  private:
    FileFault fault_;
};

}  // namespace tsifrant
