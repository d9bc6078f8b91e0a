// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <vector>

#include "expression_history.h"
#include "history_file.h"

using namespace tsifrant;

using Lines = std::vector<std::string>;

class ExpressionHistoryTest : public QObject {
    Q_OBJECT

  private slots:
    void walksNewestFirstAndGivesBackTheTypedText() {
        ExpressionHistory history;
        history.Replace({"1+1", "2*2", "3*3"});
        QVERIFY(!history.Newer());
        QVERIFY(history.Older("4-") == "3*3");
        QVERIFY(history.Older("ignored") == "2*2");
        QVERIFY(history.Older("") == "1+1");
        QVERIFY(!history.Older(""));
        QVERIFY(history.Newer() == "2*2");
        QVERIFY(history.Newer() == "3*3");
        QVERIFY(history.Newer() == "4-");
        QVERIFY(!history.Newer());
        // A solve ends the walk: the next one starts at the newest again.
        QVERIFY(history.Older("") == "3*3");
        history.Add("5");
        QVERIFY(history.Older("x") == "5");
    }

    void keepsEachExpressionOnceAndOnlyTheLatestFiveHundred() {
        ExpressionHistory history;
        history.Replace({"a", "b", "a", "", "c\nd", "b"});
        QCOMPARE(history.OldestFirst(), (Lines{"a", "b"}));
        for (int n = 0; n < 600; ++n) {
            history.Add(std::to_string(n));
        }
        QCOMPARE(history.Size(), ExpressionHistory::Capacity);
        QCOMPARE(history.OldestFirst().front(), std::string("100"));
        QCOMPARE(history.OldestFirst().back(), std::string("599"));
        history.Add("300");
        QCOMPARE(history.OldestFirst().back(), std::string("300"));
        QCOMPARE(history.Size(), ExpressionHistory::Capacity);
    }

    void fileRoundTripsAndIgnoresDamage() {
        QTemporaryDir folder;
        const QString path = folder.filePath("history.txt");
        QVERIFY(ReadHistoryFile(path).empty());
        const Lines written = {"sin(30)", "2sqr(3)/5", "ж+1"};
        QVERIFY(WriteHistoryFile(path, written));
        QCOMPARE(ReadHistoryFile(path), written);

        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1+1\r\n\n2+2\n");
        file.close();
        QCOMPARE(ReadHistoryFile(path), (Lines{"1+1", "2+2"}));

        for (const QByteArray& damaged : {QByteArray("1+1\n\xff\xfe\n"), QByteArray("1\0002", 3)}) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
            file.close();
            QVERIFY(ReadHistoryFile(path).empty());
        }
        // A folder in the file's place can be neither read nor replaced.
        QVERIFY(QDir(folder.path()).mkdir("folder"));
        QVERIFY(ReadHistoryFile(folder.filePath("folder")).empty());
        QVERIFY(!WriteHistoryFile(folder.filePath("folder"), written));
    }
};

QTEST_GUILESS_MAIN(ExpressionHistoryTest)
#include "expression_history_test.moc"
