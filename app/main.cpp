// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>

#include "application_setup.h"
#include "main_window.h"
#include "message_box_sink.h"
#include "shell_open.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tsifrant::SetUpApplication(application);

    // --version and --help answer and end the run; the window takes no other options.
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Цифрант, научный калькулятор"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(application);

    tsifrant::MessageBoxSink messages;
    tsifrant::TForm1 window(messages, tsifrant::ShellOpen);
    window.show();
    return application.exec();
}
