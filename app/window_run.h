// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace tsifrant {

// Runs the program's window until it closes, with message boxes for its messages, and returns
// the exit status. A logout, a shutdown, SIGTERM or SIGHUP close it as the user would, saving
// first; once it has saved, the program ends even while a message box still waits for an
// answer that nobody will give.
int RunWindow(QApplication& application);

}  // namespace tsifrant
