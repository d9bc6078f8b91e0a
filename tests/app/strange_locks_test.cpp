// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <csignal>
#include <memory>

#include "control_names.h"
#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

// What a case puts where a lock file belongs.
enum class Strange { Fifo, LinkToZero, Folder, Socket, LongFile, EmptyLeftBehind, Garbage };

// Each case must end well within this; a lock that blocks ends the whole run instead of
// hanging it (SIGALRM is not caught).
constexpr unsigned TimeLimitSeconds = 15;

QString DataPath(const QString& name) {
    return QDir(DataFolder()).filePath(name);
}

void Put(Strange kind, const QString& path) {
    QVERIFY(QDir().mkpath(DataFolder()));
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
        case Strange::Fifo:
            QCOMPARE(mkfifo(native.constData(), 0600), 0);
            break;
        case Strange::LinkToZero:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Strange::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Strange::Socket: {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(std::size_t(native.size()) < sizeof(address.sun_path));
            std::copy(native.begin(), native.end(), address.sun_path);
            QCOMPARE(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
            close(fd);
            break;
        }
        case Strange::LongFile:
        case Strange::EmptyLeftBehind:
        case Strange::Garbage: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == Strange::LongFile) {
                file.write(QByteArray(1 << 20, '7'));
            } else if (kind == Strange::Garbage) {
                file.write("no lock of any window\n");
            }
            // Made by a process that was killed a while ago.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-5),
                                     QFileDevice::FileModificationTime));
            break;
        }
    }
}

void AddKinds() {
    QTest::addColumn<Strange>("kind");
    QTest::newRow("FIFO") << Strange::Fifo;
    QTest::newRow("link to /dev/zero") << Strange::LinkToZero;
    QTest::newRow("folder") << Strange::Folder;
    QTest::newRow("socket") << Strange::Socket;
    QTest::newRow("1 MB file") << Strange::LongFile;
    QTest::newRow("empty, left by a crash") << Strange::EmptyLeftBehind;
    QTest::newRow("contents no window wrote") << Strange::Garbage;
}

// What no window can have made, and what the lock's owner cannot remove by waiting: told.
bool IsForeign(Strange kind) {
    return kind != Strange::EmptyLeftBehind && kind != Strange::Garbage;
}

}  // namespace

// Whatever stands where a lock file belongs, the window starts, solves and closes at once:
// nothing at a lock's place is waited on or read without end.
class StrangeLocksTest : public WindowTest {
    Q_OBJECT

  private:
    RecordingSink sink;

    QString Solve(const MainWindow& window, const QString& expression) {
        ShowPage(window, ExpressionTab);
        Find<QLineEdit>(window, ExpressionEdit)->setText(expression);
        QTest::mouseClick(Find<QPushButton>(window, SolveExpressionButton), Qt::LeftButton);
        return Find<QLineEdit>(window, AnswerEdit)->text();
    }

    void CreateFunction(const MainWindow& window, const QString& name) {
        ShowPage(window, FunctionsTab);
        auto* interval = Find<QRadioButton>(window, IntervalKindRadio);
        QTest::mouseClick(interval, Qt::LeftButton, {}, QPoint(8, interval->height() / 2));
        Find<QLineEdit>(window, FunctionNameEdit)->setText(name);
        Find<QLineEdit>(window, FirstLimitEdit)->setText(QStringLiteral("0"));
        Find<QLineEdit>(window, SecondLimitEdit)->setText(QStringLiteral("1"));
        QTest::mouseClick(Find<QPushButton>(window, CreateFunctionButton), Qt::LeftButton);
    }

  private slots:
    void init() {
        RemoveDataFolder();
        sink = RecordingSink();
        alarm(TimeLimitSeconds);
    }
    void cleanup() { alarm(0); }

    // A window place guards no data: what stands there is replaced and the first place taken,
    // except a folder, which is left and passed over.
    void windowPlaceLock_data() { AddKinds(); }
    void windowPlaceLock() {
        QFETCH(Strange, kind);
        Put(kind, DataPath(QStringLiteral("window-0.lock")));
        const auto window = StartWindow(sink);
        const QPoint first(135, 66);
        QCOMPARE(window->frameGeometry().topLeft(),
                 kind == Strange::Folder ? first + QPoint(32, 32) : first);
        QVERIFY(sink.errors.isEmpty());
        QVERIFY(window->close());
    }

    // The history is told once and kept unsaved; a lock left empty by a crash is taken over.
    void historyLock_data() { AddKinds(); }
    void historyLock() {
        QFETCH(Strange, kind);
        Put(kind, DataPath(QStringLiteral("history.txt.lock")));
        const auto window = StartWindow(sink);
        QCOMPARE(Solve(*window, QStringLiteral("1+1")), QStringLiteral("2"));
        QCOMPARE(Solve(*window, QStringLiteral("2+2")), QStringLiteral("4"));
        if (IsForeign(kind)) {
            QCOMPARE(sink.messages.size(), 1);
            QVERIFY(!QFile::exists(DataPath(QStringLiteral("history.txt"))));
        } else if (kind == Strange::EmptyLeftBehind) {
            QVERIFY2(sink.messages.isEmpty(), qPrintable(sink.messages.join('\n')));
            QFile saved(DataPath(QStringLiteral("history.txt")));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QVERIFY(saved.readAll().startsWith("1+1\n"));
        }
        QVERIFY(window->close());
    }

    // The functions' lock is told at the close at once, and the close can then be left off to
    // remove it; a lock left empty by a crash is taken over and the functions saved.
    void functionLock_data() { AddKinds(); }
    void functionLock() {
        QFETCH(Strange, kind);
        const QString lock = DataPath(QStringLiteral("oper.op.lock"));
        Put(kind, lock);
        const auto window = StartWindow(sink);
        CreateFunction(*window, QStringLiteral("fa"));
        if (kind == Strange::EmptyLeftBehind) {
            QVERIFY(window->close());
            QVERIFY2(sink.errors.isEmpty(), qPrintable(sink.errors.join('\n')));
            QVERIFY(QFile::exists(TestFunctionFile()));
            return;
        }
        if (kind == Strange::Garbage) {
            return;  // no window's mark: waited for until stale, as QLockFile does
        }
        QVERIFY(!window->close());
        QCOMPARE(sink.errors.size(), 1);
        QCOMPARE(sink.questions, QStringList{QStringLiteral("Закрыть без сохранения?")});
        QVERIFY(window->isVisible());
        QVERIFY(kind == Strange::Folder ? QDir(lock).removeRecursively() : QFile::remove(lock));
        QVERIFY(window->close());
        QVERIFY(QFile::exists(TestFunctionFile()));
    }

    // A lock left by a process that has ended is removed under "<lock>.rmlock", which QLockFile
    // reads the same way: a FIFO there is refused at once too.
    void fifoBesideALockLeftByAnEndedProcess() {
        const QString lock = DataPath(QStringLiteral("oper.op.lock"));
        QVERIFY(QDir().mkpath(DataFolder()));
        QFile left(lock);
        QVERIFY(left.open(QIODevice::WriteOnly));
        // No process has the highest number a process may have.
        left.write("4194304\ntsifrant\n\n");
        left.close();
        Put(Strange::Fifo, lock + QStringLiteral(".rmlock"));
        const auto window = StartWindow(sink);
        CreateFunction(*window, QStringLiteral("fa"));
        QVERIFY(!window->close());
        QCOMPARE(sink.errors.size(), 1);
        QVERIFY2(sink.errors[0].contains(QStringLiteral(".rmlock")), qPrintable(sink.errors[0]));
        QVERIFY(QFile::remove(lock + QStringLiteral(".rmlock")));
        QVERIFY(window->close());
        QVERIFY(QFile::exists(TestFunctionFile()));
    }

    // A crash just now, between making the lock and writing it: the close waits the moment it
    // takes to know, and saves.
    void freshEmptyFunctionLockIsWaitedForBriefly() {
        const auto window = StartWindow(sink);
        CreateFunction(*window, QStringLiteral("fa"));
        QFile(DataPath(QStringLiteral("oper.op.lock"))).open(QIODevice::WriteOnly);
        QVERIFY(window->close());
        QVERIFY2(sink.errors.isEmpty(), qPrintable(sink.errors.join('\n')));
        QVERIFY(QFile::exists(TestFunctionFile()));
    }
};

QTEST_MAIN(StrangeLocksTest)
#include "strange_locks_test.moc"
