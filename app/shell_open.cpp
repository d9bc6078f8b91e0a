// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_open.h"

#include <QDesktopServices>

namespace tsifrant {

void ShellOpen(const QUrl& target) {
    QDesktopServices::openUrl(target);
}

}  // namespace tsifrant
