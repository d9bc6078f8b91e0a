// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

namespace tsifrant {

// A QLockFile that looks at its path before it opens it. QLockFile reads whatever is at the
// path to learn who holds it, so a FIFO there would block it for good and a link to a device
// would be read without end: the path is first checked without opening it, and anything but a
// regular file of a lock's size is refused at once as no window's lock.
class CheckedLockFile {
  public:
    enum class Outcome {
        Taken,
        Held,         // a live process of the program holds it, or is making it
        Unreadable,   // a regular file with contents no window wrote
        Foreign,      // a folder, a FIFO, a device, a socket, a link or a file too long
        Unavailable,  // the lock cannot be made here at all (a folder that is not writable)
    };

    // The longest lock file QLockFile writes: a process number, the program, the host and the
    // machine's id, a line each.
    static constexpr qint64 SizeLimit = 4096;
    // A process writes its lock's contents right after making the file: an empty lock older
    // than this was left by a process that ended in between.
    static constexpr qint64 EmptyStaleMs = 1000;

    CheckedLockFile(const QString& path, int staleLockMs);

    // One try, no waiting. An empty lock left by an ended process is removed and taken.
    Outcome TryOnce();
    // Removes what made the last try Foreign or Unreadable, unless it is a folder (a lock that
    // guards no data may be replaced); false when it cannot be removed.
    bool RemoveForeign();

    // The path that made the last try Foreign or Unreadable: the lock's, or the one QLockFile
    // takes beside it while it removes a stale lock.
    const QString& ForeignPath() const { return foreignPath_; }
    bool ForeignIsFolder() const { return foreignIsFolder_; }

  private:
    void RemoveAbandoned();

    QString path_;
    QLockFile lock_;
    QString foreignPath_;
    bool foreignIsFolder_ = false;
};

}  // namespace tsifrant
