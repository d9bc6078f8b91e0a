// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "control_names.h"
#include "function_creation.h"
#include "function_file.h"
#include "main_window.h"
#include "recording_sink.h"
#include "test_data_folder.h"
#include "window_test.h"

using namespace tsifrant;
using namespace tsifrant::controls;

namespace {

std::string Numbered(int number) {
    return "f" + std::string(1, static_cast<char>('a' + number / 26)) +
           std::string(1, static_cast<char>('a' + number % 26));
}

// A function file of `count` functions fa..., as windows saved it.
void WriteFunctions(int count) {
    QVERIFY(QDir().mkpath(DataFolder()));
    OperatorTable table;
    for (int number = 0; number < count && number < int(FunctionTableSize); ++number) {
        QVERIFY(CreateOperator(table, {Numbered(number), "#", "", "0", "1", Interval}).Index);
    }
    SaveOperatorTable(table, TestFunctionFile().toStdString());
}

}  // namespace

// The function file holds at most the table's 100 functions, and windows that fill it together
// lose none of theirs without a word.
class FullFunctionFileTest : public WindowTest {
    Q_OBJECT

  private:
    static void CreateFunction(const MainWindow& window, const QString& name) {
        ShowPage(window, FunctionsTab);
        auto* interval = Find<QRadioButton>(window, IntervalKindRadio);
        QTest::mouseClick(interval, Qt::LeftButton, {}, QPoint(8, interval->height() / 2));
        Find<QLineEdit>(window, FunctionNameEdit)->setText(name);
        Find<QLineEdit>(window, FirstLimitEdit)->setText(QStringLiteral("0"));
        Find<QLineEdit>(window, SecondLimitEdit)->setText(QStringLiteral("1"));
        QTest::mouseClick(Find<QPushButton>(window, CreateFunctionButton), Qt::LeftButton);
    }

  private slots:
    void init() { RemoveDataFolder(); }

    // 99 functions, and two windows make one each: the window that closes last is told which
    // of its functions did not fit and where they are kept; the file keeps 100.
    void theWindowClosingLastHearsWhatDidNotFit() {
        WriteFunctions(99);
        RecordingSink sinkA;
        RecordingSink sinkB;
        const auto a = StartWindow(sinkA);
        const auto b = StartWindow(sinkB);
        CreateFunction(*a, QStringLiteral("xa"));
        CreateFunction(*b, QStringLiteral("xb"));
        QVERIFY(a->close());
        QVERIFY(sinkA.messages.isEmpty());
        QVERIFY(b->close());
        QCOMPARE(sinkB.messages.size(), 1);
        QVERIFY2(sinkB.messages[0].contains(QStringLiteral("«xb»")) &&
                     sinkB.messages[0].contains(TestFunctionFile() + QStringLiteral(".bak")),
                 qPrintable(sinkB.messages[0]));

        RecordingSink sinkC;
        const auto c = StartWindow(sinkC);
        QVERIFY(sinkC.messages.isEmpty());
        auto* created = Find<QListWidget>(*c, CreatedList);
        QCOMPARE(created->count(), 100);
        QCOMPARE(created->item(99)->text(), QStringLiteral("xa"));
    }

    // A file of more than 100 records, as merges of an older build left one, is told at the
    // start.
    void aFileOfMoreThanATableIsToldAtTheStart() {
        WriteFunctions(100);
        QFile file(TestFunctionFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray first = file.read(FunctionRecordSize);
        QVERIFY(file.seek(file.size()));
        file.write(first);
        file.close();
        RecordingSink sink;
        const auto window = StartWindow(sink);
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.messages[0].contains(QStringLiteral("ещё 1 не загружены")),
                 qPrintable(sink.messages[0]));
    }
};

QTEST_MAIN(FullFunctionFileTest)
#include "full_function_file_test.moc"
