// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "function_creation.h"
#include "function_file.h"
#include "file_save_lock.h"

using namespace tsifrant;

namespace {

// Checks that processes saving to one function file at once do not lose each other's functions.
// The program has two roles: started plainly it is the test, and started with a special argument
// it is one of the savers. The test starts several copies of itself on the same file, waits for
// them, then loads the file and compares its names with the full set expected.
constexpr int Processes = 4;
// With four processes this makes 4 × 15 = 60 functions in the file at the end.
constexpr int FunctionsEach = 15;

// Two letters count in base 26: number 14 with the prefix "pb" gives "pbao". Names stay distinct
// for numbers up to 675.
std::string FunctionName(const std::string& prefix, int number) {
    return prefix + std::string(1, static_cast<char>('a' + number / 26)) +
           std::string(1, static_cast<char>('a' + number % 26));
}

// One process's part: makes its functions one by one, saving after each under the lock, as a
// window would at each close. Exits 1 when a save fails.
int SaveOneByOne(const std::string& file, const std::string& prefix) {
    FunctionFile place(file);
    OperatorTable table;
    // The table is loaded once and not reloaded in the loop, so keeping the other processes'
    // functions is left to the save.
    place.Load(table);
    try {
        for (int number = 0; number < FunctionsEach; ++number) {
            const std::string name = FunctionName(prefix, number);
            CreateOperator(table, {name, "#", "", "0", "1", Interval});
            // The lock lives for one pass of the loop, so another process can get its turn between
            // two saves.
            const FileSaveLock lock(place.Path());
            place.Save(table);
        }
    } catch (const FileError&) {
        return 1;
    }
    return 0;
}

}  // namespace

class FileSaveLockTest : public QObject {
    Q_OBJECT

  private slots:
    // Processes on one data folder save at the same time: the saves take turns, and every
    // function of every process is in the file at the end.
    void processesSavingAtOnceKeepEveryFunction() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("oper.op"));
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> savers;
        for (int k = 0; k < Processes; ++k) {
            auto& saver = savers.emplace_back(std::make_unique<QProcess>());
            saver->setProcessChannelMode(QProcess::ForwardedChannels);
            // These three arguments and the program's name make the four that main looks for. The
            // prefixes run from "pa" to "pd".
            saver->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--save-one-by-one"), file,
                          QStringLiteral("p%1").arg(QChar('a' + k))});
        }
        // Waiting starts only after the last process was started; waiting inside the first loop
        // would make them run one after another.
        for (const auto& saver : savers) {
            QVERIFY(saver->waitForFinished(60'000));
            // Checked before the exit code, which means nothing after a crash.
            QCOMPARE(saver->exitStatus(), QProcess::NormalExit);
            QCOMPARE(saver->exitCode(), 0);
        }

        OperatorTable table;
        const LoadResult loaded = LoadOperatorTable(table, file.toStdString());
        QVERIFY(loaded.Error.empty());
        std::set<std::string> names;
        for (const OperatorEntry& entry : table.Entries) {
            if (!entry.Name.empty()) {
                names.insert(entry.Name);
            }
        }
        std::set<std::string> expected;
        for (int k = 0; k < Processes; ++k) {
            for (int number = 0; number < FunctionsEach; ++number) {
                expected.insert(
                    FunctionName("p" + std::string(1, static_cast<char>('a' + k)), number));
            }
        }
        // Gathers the missing names, so that a failure says which functions were lost.
        std::string missing;
        for (const std::string& name : expected) {
            if (!names.contains(name)) {
                missing += " " + name;
            }
        }
        QVERIFY2(missing.empty(), ("missing:" + missing).c_str());
        // With no name missing, an equal count also rules out unexpected ones.
        QCOMPARE(int(names.size()), Processes * FunctionsEach);
    }
};

// Written out instead of using a QTEST macro, because the saver role has to branch off before Qt
// Test reads the arguments.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--save-one-by-one") {
        return SaveOneByOne(argv[2], argv[3]);
    }
    FileSaveLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "file_save_lock_test.moc"
