// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <string>
#include <vector>

#include "expression_history.h"
#include "file_error.h"
#include "history_file.h"

using namespace tsifrant;

using Entries = std::vector<HistoryEntry>;

namespace {

// Exercises the expression history in memory and in its file on disk. The walk tests pass Older
// and Newer the text the field would hold and check what each step hands back. The text tests
// check how lists merge and how they are written and read as lines. The file tests point a
// HistoryFile at a path in a fresh temporary folder and compare what Load, Save and the bytes on
// disk say. The tests share only the helpers, so they do not depend on each other's order.
HistoryEntry Solved(const std::string& expression, const std::string& answer = {},
                    const std::string& time = {}) {
    return {.Expression = expression, .Answer = answer, .Time = time};
}

// Drops answers and times, so a comparison covers only which expressions are present and in what
// order.
std::vector<std::string> Expressions(const Entries& entries) {
    std::vector<std::string> expressions;
    for (const HistoryEntry& entry : entries) {
        expressions.push_back(entry.Expression);
    }
    return expressions;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// WriteOnly truncates, so the file ends up holding exactly these bytes, and they are flushed when
// the local QFile closes on return.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The system's calls, with every write failing as on a full disk.
class FullDisk : public PosixFileCalls {
  public:
    // Returning -1 with errno set is how write(2) reports failure. Only this call is replaced, so
    // the steps before it still act on the real folder.
    ssize_t Write(int, const void*, std::size_t) override {
        errno = ENOSPC;
        return -1;
    }
};

}  // namespace

class ExpressionHistoryTest : public QObject {
    Q_OBJECT

  private slots:
    void walksNewestFirstAndGivesBackTheTypedText() {
        ExpressionHistory history;
        history.Replace({Solved("1+1"), Solved("2*2"), Solved("3*3")});
        // No walk has begun, so there is nothing below the field to return to. The first Older
        // starts one and keeps its argument, "4-", as the bottom.
        QVERIFY(!history.Newer("4-"));
        QVERIFY(history.Older("4-") == "3*3");
        QVERIFY(history.Older("3*3") == "2*2");
        QVERIFY(history.Older("2*2") == "1+1");
        // The oldest entry is the end: nothing is returned and the position stays, so the next
        // Newer gives 2*2.
        QVERIFY(!history.Older("1+1"));
        QVERIFY(history.Newer("1+1") == "2*2");
        QVERIFY(history.Newer("2*2") == "3*3");
        QVERIFY(history.Newer("3*3") == "4-");
        QVERIFY(!history.Newer("4-"));
        // A solve ends the walk: the next one starts at the newest again.
        QVERIFY(history.Older("") == "3*3");
        history.Add(Solved("5"));
        QVERIFY(history.Older("x") == "5");
    }

    // As in shells: solve 1+1, 2+2, 3+3, walk up, type: the walk starts again at the newest and
    // the typed text waits below it.
    void anEditStartsTheWalkAgainAndKeepsTheEditedText() {
        ExpressionHistory history;
        history.Replace({Solved("1+1"), Solved("2+2"), Solved("3+3")});
        // The field still shows the expression just solved: the first Up passes over it.
        QVERIFY(history.Older("3+3") == "2+2");
        QVERIFY(history.Older("2+2") == "1+1");
        QVERIFY(!history.Older("1+1"));
        // 9*9 is not what the walk last showed (1+1), so it counts as an edit: it is kept and the
        // walk restarts at 3+3.
        QVERIFY(history.Older("9*9") == "3+3");
        QVERIFY(history.Older("3+3") == "2+2");
        QVERIFY(history.Newer("2+2") == "3+3");
        QVERIFY(history.Newer("3+3") == "9*9");
        QVERIFY(!history.Newer("9*9"));
        // An edit ends the walk for Down as well: the edited text is the bottom already.
        QVERIFY(history.Older("9*9") == "3+3");
        QVERIFY(!history.Newer("3+3-"));
        QVERIFY(history.Older("3+3-") == "3+3");
        // Passing over the solved expression leaves one older than it to show, and Down from
        // there gives back the field's text.
        QVERIFY(history.Newer("3+3") == "3+3-");
        ExpressionHistory one;
        one.Replace({Solved("1+1")});
        // The only entry is what the field already shows, so passing over it leaves nothing. With
        // "2" in the field the same entry is returned.
        QVERIFY(!one.Older("1+1"));
        QVERIFY(one.Older("2") == "1+1");
        QVERIFY(one.Newer("1+1") == "2");
    }

    void keepsEachExpressionOnceWithItsLatestAnswerAndOnlyTheLatestFiveHundred() {
        ExpressionHistory history;
        history.Replace({Solved("a", "1"), Solved("b"), Solved("a", "2"), Solved(""),
                         Solved("c\nd"), Solved("e", "f\rg"), Solved("b")});
        // Seven entries shrink to two. The empty expression and the two entries with a line break
        // in the expression or the answer are dropped, and a repeated expression stands where it
        // last occurred, with that answer: a from third place, b from seventh.
        QCOMPARE(history.OldestFirst(), (Entries{Solved("a", "2"), Solved("b")}));
        for (int n = 0; n < 600; ++n) {
            history.Add(Solved(std::to_string(n)));
        }
        // With a and b, 602 different expressions have gone in. The oldest 102 fall out (a, b and
        // 0 to 99), leaving 100 to 599.
        QCOMPARE(history.Size(), ExpressionHistory::Capacity);
        QCOMPARE(history.OldestFirst().front().Expression, std::string("100"));
        QCOMPARE(history.NewestFirst().front().Expression, std::string("599"));
        // 300 is already held, so it moves to the newest end with its new answer and nothing else
        // has to leave.
        QVERIFY(history.Add(Solved("300", "300")));
        QCOMPARE(history.NewestFirst().front(), Solved("300", "300"));
        QCOMPARE(history.Size(), ExpressionHistory::Capacity);
    }

    // Another window's file stays whole; this window's solves come on top as the newest.
    void mergeKeepsTheOtherWindowsLines() {
        const Entries theirs = {Solved("1+1", "2"), Solved("2*2", "4"), Solved("7", "7")};
        const Entries added = {Solved("3*3", "9"), Solved("1+1", "2", "later")};
        // 1+1 is in both lists: the added copy replaces theirs and moves to the end, so 3 and 2
        // entries make 4.
        QCOMPARE(MergeHistories(theirs, added),
                 (Entries{Solved("2*2", "4"), Solved("7", "7"), Solved("3*3", "9"),
                          Solved("1+1", "2", "later")}));
    }

    void textKeepsAnswersOnLinesAnOldReaderPassesOver() {
        const Entries entries = {Solved("sin(30)", "0,5", "2025-03-01T14:05:09+03:00"),
                                 Solved("ж+1"), Solved("2/0", "", "2025-03-01T14:06:00+03:00")};
        const std::string text = HistoryText(entries);
        // An answer line starts with a carriage return and holds the answer, a tab and the time.
        // ж+1 has neither, so it gets no such line; 2/0 has only a time, so the tab follows at
        // once.
        QCOMPARE(text, std::string("sin(30)\n\r0,5\t2025-03-01T14:05:09+03:00\nж+1\n2/0\n"
                                   "\r\t2025-03-01T14:06:00+03:00\n"));
        QVERIFY(ReadHistoryText(text) == entries);
        // The one-expression-a-line form, with any line ends, and answer lines out of place.
        QVERIFY(ReadHistoryText("1+1\r\n\n\r2\t-\n\r3\t-\n2+2") ==
                (Entries{Solved("1+1", "2", "-"), Solved("2+2")}));
        // Bytes that are not UTF-8 refuse the whole text, including the good line before them.
        QVERIFY(!ReadHistoryText("1+1\n\xff\xfe\n"));
        // The octal escape takes three digits, so the literal is 1, a zero byte, 2. The length is
        // passed because a bare pointer would end the string at the zero.
        QVERIFY(!ReadHistoryText(std::string("1\0002", 3)));
    }

    void fileRoundTripsAndMergesWithAnotherWindow() {
        QTemporaryDir folder;
        const QString path = folder.filePath("history.txt");
        HistoryFile mine(path.toStdString());
        HistoryFile theirs(path.toStdString());
        QVERIFY(mine.Load().empty());
        QVERIFY(theirs.Load().empty());
        const Entries first = {Solved("1+1", "2", "t1")};
        QCOMPARE(mine.Save(first, first), first);
        const Entries second = {Solved("3*3", "9", "t2")};
        // This object loaded before the other one saved and passes only its own entry, so first[0]
        // has to come from the file as it stands at the moment of saving.
        QCOMPARE(theirs.Save(second, second), (Entries{first[0], second[0]}));
        QCOMPARE(HistoryFile(path.toStdString()).Load(), (Entries{first[0], second[0]}));
    }

    // A FIFO, a device or a folder at the file's place is not read (nor waited on), and a file
    // that cannot be read is kept as history.txt.bak before it is first written over.
    void unreadableFilesAreNotReadAndAreKeptAsTheBackup() {
        QTemporaryDir folder;
        const QString path = folder.filePath("history.txt");
        const Entries solved = {Solved("1+1", "2", "t")};

        // Opening a FIFO for reading normally blocks until a writer appears, and none does here,
        // so an ordinary open would hang the test.
        QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        HistoryFile fifo(path.toStdString());
        QVERIFY(fifo.Load().empty());
        QCOMPARE(fifo.Save(solved, solved), solved);
        QCOMPARE(Contents(path), QByteArray("1+1\n\r2\tt\n"));
        QVERIFY(QFileInfo(path + ".bak").exists());
        // The backup is the FIFO itself, moved aside: it exists but is not a regular file.
        QVERIFY(!QFileInfo(path + ".bak").isFile());
        QVERIFY(QFile::remove(path + ".bak"));

        QVERIFY(QFile::remove(path));
        // /dev/zero has no end, so reading until end of file would never finish. The link is
        // removed before Write below, which would otherwise open the device through it.
        QVERIFY(QFile::link("/dev/zero", path));
        HistoryFile device(path.toStdString());
        QVERIFY(device.Load().empty());
        QVERIFY(QFile::remove(path));

        // The byte 0xff never occurs in UTF-8, so Load returns nothing even though the first line
        // is readable.
        const QByteArray damaged("1+1\n\xff\n");
        Write(path, damaged);
        HistoryFile broken(path.toStdString());
        QVERIFY(broken.Load().empty());
        broken.Save(solved, solved);
        QCOMPARE(Contents(path + ".bak"), damaged);
        QVERIFY(ReadHistoryText(Contents(path).toStdString()) == solved);
    }

    void symbolicLinkIsReplacedNotWrittenThrough() {
        QTemporaryDir folder;
        const QString path = folder.filePath("history.txt");
        const QString target = folder.filePath("elsewhere.txt");
        Write(target, "1+1\n");
        QVERIFY(QFile::link(target, path));
        HistoryFile file(path.toStdString());
        QCOMPARE(Expressions(file.Load()), std::vector<std::string>{"1+1"});
        const Entries added = {Solved("2+2", "4", "t")};
        // Load followed the link, but Save puts a regular file in the link's place: the target
        // keeps its one line while the path holds both.
        file.Save(added, added);
        QCOMPARE(Contents(target), QByteArray("1+1\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(Expressions(HistoryFile(path.toStdString()).Load()),
                 (std::vector<std::string>{"1+1", "2+2"}));
    }

    void failedWriteKeepsTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("history.txt");
        Write(path, "1+1\n");
        // Declared before the HistoryFile so that it outlives it, since its Write is called during
        // Save, after the constructor has returned.
        FullDisk calls;
        HistoryFile file(path.toStdString(), calls);
        QCOMPARE(file.Load().size(), std::size_t(1));
        try {
            file.Save({Solved("2")}, {Solved("1+1"), Solved("2")});
            QFAIL("the save went through");
        } catch (const FileError& error) {
            QCOMPARE(error.Fault().Error, ENOSPC);
            QCOMPARE(error.Fault().Step, std::string("write"));
        }
        QCOMPARE(Contents(path), QByteArray("1+1\n"));
        // The failed save must also leave no partial .new file beside the untouched history.
        QVERIFY(!QFileInfo::exists(path + ".new"));
    }
};

// No test needs a window, so a core application is enough. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ExpressionHistoryTest)
#include "expression_history_test.moc"
