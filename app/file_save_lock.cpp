// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_save_lock.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>

#include "file_error.h"

namespace tsifrant {

namespace {

// The suffix goes after the whole name, so "a.op" is locked by "a.op.lock". decodeName turns the
// file system's bytes into the QString that QLockFile takes.
QString LockPath(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string() + ".lock"));
}

[[noreturn]] void Refuse(const std::filesystem::path& file, FileFault::Reason why, int error) {
    FileFault fault = MakeFault(FileFault::Action::Save, file.string(), error, why);
    fault.Step = "lock";
    fault.StepFile = file.string() + ".lock";
    throw FileError(fault);
}

}  // namespace

FileSaveLock::FileSaveLock(const std::filesystem::path& file, int waitMs) : lock_(LockPath(file)) {
    // A folder never goes stale: no use waiting for it.
    if (QFileInfo(LockPath(file)).isDir()) {
        Refuse(file, FileFault::Reason::LockUnreadable, EISDIR);
    }
    // LockFailedError means that a lock file stands in the way. With another error, such as
    // missing permission, the constructor ends normally and holds no lock.
    if (!lock_.tryLock(waitMs) && lock_.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        // getLockInfo fails on contents it cannot parse, so its result picks the reason.
        const bool held = lock_.getLockInfo(&pid, &host, &application);
        Refuse(file, held ? FileFault::Reason::LockHeld : FileFault::Reason::LockUnreadable, 0);
    }
}

}  // namespace tsifrant
