// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>

#include "application_setup.h"
#include "window_run.h"

namespace {

// --version and --help answer and end the run; the window takes no other options. They are
// read before the application object, which needs a display, so that they answer without one.
// Anything this reading does not know (the platform's own options among them) is left to the
// application object to take or refuse.
void AnswerInformationOptions(int argc, char* argv[]) {
    const QCoreApplication reader(argc, argv);
    tsifrant::SetApplicationNameAndVersion();
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Цифрант, научный калькулятор"));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    if (!options.parse(QCoreApplication::arguments())) {
        return;
    }
    if (options.isSet(version)) {
        options.showVersion();
    }
    if (options.isSet(help)) {
        options.showHelp();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    AnswerInformationOptions(argc, argv);
    QApplication application(argc, argv);
    tsifrant::SetUpApplication(application);

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Цифрант, научный калькулятор"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(application);

    return tsifrant::RunWindow(application);
}
