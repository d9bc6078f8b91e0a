// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>

#include "control_names.h"
#include "history_file.h"
#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

QString HistoryPath() {
    return QDir(DataFolder()).filePath(QStringLiteral("history.txt"));
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A pasted sum of a hundred thousand terms, as an older build kept it without a limit.
QByteArray LongSum(int mark) {
    QByteArray sum = QByteArray::number(mark);
    for (int term = 0; term < 100'000; ++term) {
        sum += "+1";
    }
    return sum;
}

}  // namespace

// The history file stays one the window can read whole, and what windows on one data folder
// solve is kept whatever the file held.
class HistoryKeepingTest : public WindowTest {
    Q_OBJECT

  private:
    RecordingSink sink;

    static void Solve(const MainWindow& window, const QString& expression) {
        ShowPage(window, ExpressionTab);
        Find<QLineEdit>(window, ExpressionEdit)->setText(expression);
        QTest::mouseClick(Find<QPushButton>(window, SolveExpressionButton), Qt::LeftButton);
    }

    // The expressions of the history list, newest first.
    static QStringList Listed(const MainWindow& window) {
        Find<QAction>(window, "historyAction")->trigger();
        auto* list = Find<QTreeWidget>(window, "historyList");
        QStringList expressions;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            expressions << list->topLevelItem(row)->text(0);
        }
        list->window()->close();
        return expressions;
    }

  private slots:
    void init() {
        RemoveDataFolder();
        sink = RecordingSink();
    }

    // 22 long sums after 100 short entries, 4.7 MB as an older build left it: the window reads
    // the newest whole entries with one message, and its first solve writes a file within the
    // limit, without the long sums (told once), the whole old file kept as the backup.
    void aHistoryOverTheLimitIsReadFromItsNewestEntries() {
        QByteArray old;
        for (int k = 0; k < 100; ++k) {
            old += "1+" + QByteArray::number(k) + "\n\r" + QByteArray::number(k + 1) + "\tt\n";
        }
        for (int k = 0; k < 22; ++k) {
            old += LongSum(k) + "\n\r100000\tt\n";
        }
        old += "2+2\n\r4\tt\n3+3\n\r6\tt\n";
        QVERIFY(std::size_t(old.size()) > HistoryFileLimit);
        Write(HistoryPath(), old);

        const auto window = StartWindow(sink);
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.messages[0].contains(QStringLiteral("загружены его последние записи")),
                 qPrintable(sink.messages[0]));
        const QStringList listed = Listed(*window);
        QCOMPARE(listed.mid(0, 2), (QStringList{"3+3", "2+2"}));
        QVERIFY(listed.size() < 24);
        QVERIFY(QString::fromLatin1(LongSum(21)) == listed[2]);

        Solve(*window, QStringLiteral("5*5"));
        Solve(*window, QStringLiteral("6*6"));
        QCOMPARE(sink.messages.size(), 2);
        QVERIFY2(sink.messages[1].contains(QStringLiteral("64 КБ")), qPrintable(sink.messages[1]));
        const QByteArray saved = Contents(HistoryPath());
        QVERIFY(std::size_t(saved.size()) <= HistoryFileLimit);
        QVERIFY(!saved.contains(LongSum(21)));
        QCOMPARE(Listed(*window).mid(0, 4), (QStringList{"6*6", "5*5", "3+3", "2+2"}));
        QCOMPARE(Contents(HistoryPath() + ".bak"), old);
        QVERIFY(window->close());

        // The file the window wrote is read whole, without a word.
        sink = RecordingSink();
        const auto again = StartWindow(sink);
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(Listed(*again).mid(0, 4), (QStringList{"6*6", "5*5", "3+3", "2+2"}));
    }

    // Two windows on a history that could not be read: the first to solve keeps the old file as
    // the backup, the second adds its solve to what the first saved, and the backup stays.
    void twoWindowsOnAnUnreadableHistoryLoseNothing() {
        const QByteArray damaged("1+1\n\xff\xfe\n");
        Write(HistoryPath(), damaged);
        const auto a = StartWindow(sink);
        RecordingSink otherSink;
        const auto b = StartWindow(otherSink);
        Solve(*a, QStringLiteral("11+1"));
        Solve(*b, QStringLiteral("22+2"));
        Solve(*a, QStringLiteral("33+3"));
        const std::optional<std::vector<HistoryEntry>> saved =
            ReadHistoryText(Contents(HistoryPath()).toStdString());
        QVERIFY(saved.has_value());
        QStringList expressions;
        for (const HistoryEntry& entry : *saved) {
            expressions << QString::fromStdString(entry.Expression);
        }
        QCOMPARE(expressions, (QStringList{"11+1", "22+2", "33+3"}));
        QCOMPARE(Contents(HistoryPath() + ".bak"), damaged);
        QVERIFY(!QFile::exists(HistoryPath() + ".bak.2"));
    }
};

QTEST_MAIN(HistoryKeepingTest)
#include "history_keeping_test.moc"
