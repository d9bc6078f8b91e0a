// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "main_window.h"
#include "message_sink.h"
#include "shell_open.h"
#include "test_data_folder.h"

namespace tsifrant {

// The control under root with this object name; a missing control ends the run.
template <typename Control>
Control* Find(const QObject& root, const QString& name) {
    auto* control = root.findChild<Control*>(name);
    if (control == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return control;
}

inline void RemoveDataFolder() {
    QDir(DataFolder()).removeRecursively();
}

// The base of the window tests: each run has a data folder of its own, named after the test
// and the process, apart from the user's and from any other run, and removed at the end;
// windows closing end no event loop.
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("%1-%2")
                                                 .arg(QLatin1String(metaObject()->className()))
                                                 .arg(QCoreApplication::applicationPid()));
        QApplication::setQuitOnLastWindowClosed(false);
        RemoveDataFolder();
    }
    void cleanupTestCase() { RemoveDataFolder(); }
};

// A main window as the program starts it, shown and active.
inline std::unique_ptr<MainWindow> StartWindow(
    MessageSink& messages, ShellOpener open = [](const QUrl&) {}) {
    auto window = std::make_unique<MainWindow>(messages, std::move(open));
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

inline void ShowPage(const MainWindow& window, const char* page) {
    Find<QTabWidget>(window, "PageControl1")->setCurrentWidget(Find<QWidget>(window, page));
}

}  // namespace tsifrant
