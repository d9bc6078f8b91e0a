// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_place.h"

namespace tsifrant {

WindowPlace::WindowPlace(const QDir& dataFolder) {
    for (int number = 0; number < Places; ++number) {
        auto lock = std::make_unique<QLockFile>(
            dataFolder.filePath(QStringLiteral("window-%1.lock").arg(number)));
        // Held for the window's life: never stale while the process runs.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            held_ = std::move(lock);
            number_ = number;
            return;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            return;  // no lock files here at all: the designed place
        }
    }
}

}  // namespace tsifrant
