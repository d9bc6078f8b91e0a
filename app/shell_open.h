// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <functional>

namespace tsifrant {

// Opens a document or an address with the desktop's default application. The outcome is not
// looked at: a target nothing can open changes nothing and brings no message of ours. The
// windows take the opener as a value so that tests can record the targets instead.
using ShellOpener = std::function<void(const QUrl& target)>;

// The desktop's own opener.
void ShellOpen(const QUrl& target);

}  // namespace tsifrant
