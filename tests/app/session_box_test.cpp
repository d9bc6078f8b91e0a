// SPDX-License-Identifier: GPL-3.0-or-later
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "application_setup.h"
#include "function_creation.h"
#include "function_file.h"
#include "window_run.h"

using namespace tsifrant;

namespace {

constexpr char BoxOpen[] = "box open";

// The program as main runs it, with a message box open a moment after the start, as a failed
// solve or save opens one while the window is not the active one (another program has the
// focus), so that the box belongs to no window; it tells the test when the box opens.
int RunWithABoxOpen(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    QTimer::singleShot(200, [] {
        std::puts(BoxOpen);
        std::fflush(stdout);
        QMessageBox box(QMessageBox::Information, ApplicationTitle(),
                        QStringLiteral("Сообщение, которое никто не закроет"));
        box.exec();
    });
    return RunWindow(application);
}

}  // namespace

class SessionBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // SIGTERM or SIGHUP while a message box is open: the window saves its functions, and the
    // program ends then instead of staying alive with the box.
    void theProgramEndsWhateverBoxesAreOpen_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void theProgramEndsWhateverBoxesAreOpen() {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString file = QDir(home.path()).filePath(QStringLiteral("tsifrant/oper.op"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        OperatorTable table;
        QVERIFY(CreateOperator(table, {"fa", "#*2", "", "0", "1", Interval}).Index);
        SaveOperatorTable(table, file.toStdString());

        QProcess window;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        window.setProcessEnvironment(environment);
        window.setProcessChannelMode(QProcess::SeparateChannels);
        window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--box-open")});
        QVERIFY(window.waitForStarted());
        while (!window.readAllStandardOutput().contains(BoxOpen)) {
            QVERIFY2(window.waitForReadyRead(20'000), "the box did not open");
        }
        QTest::qWait(300);  // the box's own event loop runs by now
        QVERIFY(QFile::remove(file));
        kill(static_cast<pid_t>(window.processId()), signalNumber);
        const bool ended = window.waitForFinished(10'000);
        if (!ended) {
            window.kill();
            window.waitForFinished();
        }
        QVERIFY2(ended, "the program stayed alive with its box");
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
        OperatorTable saved;
        LoadOperatorTable(saved, file.toStdString());
        QCOMPARE(QString::fromStdString(saved.Entries[0].Name), QStringLiteral("fa"));
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && QByteArray(argv[1]) == "--box-open") {
        return RunWithABoxOpen(argc, argv);
    }
    QCoreApplication application(argc, argv);
    SessionBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_box_test.moc"
