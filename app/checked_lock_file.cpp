// SPDX-License-Identifier: GPL-3.0-or-later
#include "checked_lock_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace tsifrant {

namespace {

enum class Place { Free, LockFile, Abandoned, Foreign, Folder };

qint64 AgeMs(const struct stat& status) {
    using namespace std::chrono;
    const auto modified = seconds(status.st_mtim.tv_sec) + nanoseconds(status.st_mtim.tv_nsec);
    const auto now = system_clock::now().time_since_epoch();
    return std::llabs(duration_cast<milliseconds>(now - modified).count());
}

// What is at the path, seen by lstat alone: nothing there is opened or followed.
Place Inspect(const QString& path) {
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return errno == ENOENT ? Place::Free : Place::LockFile;  // QLockFile meets the error
    }
    if (S_ISDIR(status.st_mode)) {
        return Place::Folder;
    }
    if (!S_ISREG(status.st_mode) || status.st_size > CheckedLockFile::SizeLimit) {
        return Place::Foreign;
    }
    if (status.st_size == 0 && AgeMs(status) >= CheckedLockFile::EmptyStaleMs) {
        return Place::Abandoned;
    }
    return Place::LockFile;
}

QString RemovalLockPath(const QString& path) {
    return path + QStringLiteral(".rmlock");
}

}  // namespace

CheckedLockFile::CheckedLockFile(const QString& path, int staleLockMs) : path_(path), lock_(path) {
    lock_.setStaleLockTime(staleLockMs);
}

CheckedLockFile::Outcome CheckedLockFile::TryOnce() {
    foreignPath_.clear();
    foreignIsFolder_ = false;
    // QLockFile takes "<lock>.rmlock" while it removes a stale lock, and reads it the same way.
    const Place lockPlace = Inspect(path_);
    for (const QString& path : {path_, RemovalLockPath(path_)}) {
        const Place place = path == path_ ? lockPlace : Inspect(path);
        if (place == Place::Foreign || place == Place::Folder) {
            foreignPath_ = path;
            foreignIsFolder_ = place == Place::Folder;
            return Outcome::Foreign;
        }
    }
    if (lockPlace == Place::Abandoned) {
        RemoveAbandoned();
    }
    if (lock_.tryLock(0)) {
        return Outcome::Taken;
    }
    if (lock_.error() != QLockFile::LockFailedError) {
        return Outcome::Unavailable;
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock_.getLockInfo(&pid, &host, &application)) {
        return Outcome::Held;
    }
    // Empty, and younger than EmptyStaleMs: a process is writing its mark into it right now.
    if (QFileInfo(path_).size() == 0) {
        return Outcome::Held;
    }
    foreignPath_ = path_;
    return Outcome::Unreadable;
}

void CheckedLockFile::RemoveAbandoned() {
    // One process at a time, as QLockFile removes a stale lock, so that none removes the lock
    // another has just taken in its place; and only while it is still the empty one.
    QLockFile removal(RemovalLockPath(path_));
    if (removal.tryLock(0) && Inspect(path_) == Place::Abandoned) {
        QFile::remove(path_);
    }
}

bool CheckedLockFile::RemoveForeign() {
    if (foreignPath_.isEmpty() || Inspect(foreignPath_) == Place::Folder) {
        return false;
    }
    return unlink(QFile::encodeName(foreignPath_).constData()) == 0 || errno == ENOENT;
}

}  // namespace tsifrant
