// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_file_lock.h"

#include <QFile>
#include <string>

#include "file_error.h"

namespace tsifrant {

namespace {

constexpr int WaitMs = 5000;

QString LockPath(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.string() + ".lock"));
}

}  // namespace

FunctionFileLock::FunctionFileLock(const std::filesystem::path& file) : lock_(LockPath(file)) {
    // A wait that runs out on a standing lock file throws. Another error of tryLock passes, and
    // the object then exists without a lock; QLockFile's own destructor releases one that was
    // taken.
    if (!lock_.tryLock(WaitMs) && lock_.error() == QLockFile::LockFailedError) {
        throw FileError("Cannot save file \"" + file.string() + "\" (lock \"" + file.string() +
                        ".lock\"): another window is saving it");
    }
}

}  // namespace tsifrant
