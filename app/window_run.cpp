// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_run.h"

#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <cstdio>

#include "main_window.h"
#include "message_box_sink.h"
#include "shell_open.h"
#include "termination_signals.h"

namespace tsifrant {

int RunWindow(QApplication& application) {
    MessageBoxSink messages;
    MainWindow window(messages, ShellOpen);
    // Taken once the window holds the user's functions, so a logout from here on saves them.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::Received, &window, [&window] {
        window.CloseForSession();
        // A box still open runs an event loop of its own, and ending that loop would only hand
        // control back to the code that opened it: with the functions saved, the run ends here.
        if (!window.isVisible() && QApplication::activeModalWidget() != nullptr) {
            std::fflush(nullptr);
            _exit(0);
        }
    });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.SaveForSession(); });
    window.show();
    return application.exec();
}

}  // namespace tsifrant
