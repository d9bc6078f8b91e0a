// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_place.h"

namespace tsifrant {

WindowPlace::WindowPlace(const QDir& dataFolder) {
    for (int number = 0; number < Places; ++number) {
        // Held for the window's life: never stale by age while the process runs.
        auto lock = std::make_unique<CheckedLockFile>(
            dataFolder.filePath(QStringLiteral("window-%1.lock").arg(number)), 0);
        CheckedLockFile::Outcome outcome = lock->TryOnce();
        // A place lock guards no data: what no window made there is replaced, and a lock whose
        // contents no window wrote would otherwise keep the place taken for good.
        if ((outcome == CheckedLockFile::Outcome::Foreign ||
             outcome == CheckedLockFile::Outcome::Unreadable) &&
            lock->RemoveForeign()) {
            outcome = lock->TryOnce();
        }
        if (outcome == CheckedLockFile::Outcome::Taken) {
            held_ = std::move(lock);
            number_ = number;
            return;
        }
        if (outcome == CheckedLockFile::Outcome::Unavailable) {
            return;  // no lock files here at all: the designed place
        }
    }
}

}  // namespace tsifrant
