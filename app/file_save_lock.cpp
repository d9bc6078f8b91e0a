// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_save_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <string>

#include "file_error.h"

namespace tsifrant {

namespace {

// As QLockFile's own default: a lock with unreadable contents this old is taken over.
constexpr int StaleLockMs = 30'000;
// Pause between two tries, in milliseconds: a lock that another window lets go is noticed about
// this much later at the latest.
constexpr int RetryMs = 20;

// The suffix goes after the whole name: "a.op" gives "a.op.lock".
QString LockPath(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string() + ".lock"));
}

// Describes the trouble as a failed save of the user's file, with the lock file as StepFile, so
// that a message can name both.
FileFault LockFault(const std::filesystem::path& file, const std::string& lockPath,
                    FileFault::Reason why, int error) {
    FileFault fault = MakeFault(FileFault::Action::Save, file.string(), error, why);
    fault.Step = "lock";
    fault.StepFile = lockPath;
    return fault;
}

}  // namespace

// A normal return does not prove that the lock is held: it also follows Unavailable, and a foreign
// lock file passed by with GoOn.
FileSaveLock::FileSaveLock(const std::filesystem::path& file, int waitMs, Foreign foreign)
    : lock_(LockPath(file), StaleLockMs) {
    // The deadline is tested after a try, so a waitMs of 0 still makes one attempt; -1 gives a
    // deadline that does not expire.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        const CheckedLockFile::Outcome outcome = lock_.TryOnce();
        switch (outcome) {
            case CheckedLockFile::Outcome::Taken:
            case CheckedLockFile::Outcome::Unavailable:
                return;
            case CheckedLockFile::Outcome::Foreign: {
                // No window made it, so no window will remove it: no use waiting.
                const FileFault fault =
                    LockFault(file, QFile::encodeName(lock_.ForeignPath()).toStdString(),
                              lock_.ForeignIsFolder() ? FileFault::Reason::LockUnreadable
                                                      : FileFault::Reason::LockNotRegular,
                              lock_.ForeignIsFolder() ? EISDIR : 0);
                if (foreign == Foreign::Refuse) {
                    throw FileError(fault);
                }
                foreignFault_ = fault;
                return;
            }
            // Both can pass with time, an unreadable lock by reaching StaleLockMs, so they are
            // tried again until the deadline.
            case CheckedLockFile::Outcome::Held:
            case CheckedLockFile::Outcome::Unreadable:
                break;
        }
        // The latest try chooses the reason: a lock first held and then unreadable is reported as
        // unreadable.
        if (deadline.hasExpired()) {
            throw FileError(LockFault(file, file.string() + ".lock",
                                      outcome == CheckedLockFile::Outcome::Held
                                          ? FileFault::Reason::LockHeld
                                          : FileFault::Reason::LockUnreadable,
                                      0));
        }
        QThread::msleep(RetryMs);
    }
}

}  // namespace tsifrant
