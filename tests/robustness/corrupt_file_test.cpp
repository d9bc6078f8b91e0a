// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../userfunc/file_fixture.h"
#include "engine_context.h"
#include "expression.h"
#include "function_file.h"

namespace tsifrant {
namespace {

// Checks that damaged function files and odd things at the save path lead to a result or a
// message, not to a crash or a hang. Function builds raw records whose fields can hold values such
// as NaN limits or an unknown kind; the load tests write their bytes to the fixture's file, load
// them into a table and call the functions by expression. The save tests run in a child process,
// so that the parent can time it and tell its outcomes apart, then look at what is left on the
// disk.
RawRecord Function(std::string name, std::string formula, std::uint8_t kind = 1,
                   std::uint64_t lower = MinusTenBits, std::uint64_t upper = TenBits) {
    return RawRecord{.Name = std::move(name),
                     .Formula = std::move(formula),
                     .Comment = "",
                     .RangeKind = kind,
                     .LowerBits = lower,
                     .UpperBits = upper,
                     .Leftover = 0xCD};
}

struct LoadedCall {
    const char* behaviour;
    std::vector<RawRecord> records;
    std::string expression;
    std::string shown;  // the answer, or "!" and the failure's message
};

void PrintTo(const LoadedCall& row, std::ostream* out) {
    *out << row.behaviour;
}

class LoadedFunctions : public FolderTest, public ::testing::WithParamInterface<LoadedCall> {};

// Whatever a loaded record holds, calling it ends with a value or a message.
TEST_P(LoadedFunctions, AreCalledWithoutHarm) {
    const LoadedCall& row = GetParam();
    std::string bytes;
    for (const RawRecord& record : row.records) {
        bytes += record.Bytes();
    }
    WriteBytes(file_, bytes);
    EngineContext context;
    // Each record must yield a line, even one with an uncallable kind or a NUL in its name, so the
    // outcome below comes from the call and not from a record dropped at loading.
    ASSERT_EQ(LoadOperatorTable(context.Functions, file_).Lines.size(), row.records.size());
    std::string shown;
    // Some failures come back as the shown text and others as exceptions. The "!" keeps the two
    // apart, so a case also fixes which way its failure is reported.
    try {
        shown = SolveExpression(context, row.expression).Shown;
    } catch (const std::exception& failure) {
        shown = std::string("!") + failure.what();
    }
    EXPECT_EQ(shown, row.shown);
    // The depth must be back at zero even after endless recursion was cut off; a leftover count
    // would bring later calls in this context closer to the limit.
    EXPECT_EQ(context.CallDepth, 0);
}

const std::string LongName(255, 'a');

// Kind 1 allows arguments between the limits, kind 2 those outside them. With NaN as the lower
// limit and 10 as the upper, kind 2 refuses 3 but accepts 11, giving 22; between minus and plus
// infinity it leaves nothing outside, so 0 is refused. Lookup takes the first callable record of a
// name: two records "#+1" and "#+2" give 2 for f(1), but 3 when the first has kind 0.
INSTANTIATE_TEST_SUITE_P(
    FunctionFile, LoadedFunctions,
    ::testing::Values(
        LoadedCall{
            "CallsItself", {Function("f", "f(#)")}, "f(1)", "Слишком глубокая вложенность функций"},
        LoadedCall{"TwoCallEachOther",
                   {Function("a", "b(#)"), Function("b", "1+a(#)")},
                   "a(1)",
                   "Слишком глубокая вложенность функций"},
        // A comparison with NaN is false, so a range with a NaN limit allows nothing.
        LoadedCall{"NaNLimitsOfAnInterval",
                   {Function("f", "#*2", 1, SignallingNaNBits, QuietNaNBits)},
                   "f(3)",
                   "Неверный параметор"},
        LoadedCall{"NaNLimitsOfTwoSpans",
                   {Function("f", "#*2", 2, QuietNaNBits, SignallingNaNBits)},
                   "f(3)",
                   "Неверный параметор"},
        LoadedCall{"OneNaNLimitOfAnInterval",
                   {Function("f", "#*2", 1, MinusTenBits, QuietNaNBits)},
                   "f(3)",
                   "Неверный параметор"},
        LoadedCall{"OneNaNLimitOfTwoSpans",
                   {Function("f", "#*2", 2, QuietNaNBits, TenBits)},
                   "f(3)",
                   "Неверный параметор"},
        LoadedCall{"TwoSpansWithANaNLimitStillAllowTheOtherRay",
                   {Function("f", "#*2", 2, QuietNaNBits, TenBits)},
                   "f(11)",
                   "22"},
        LoadedCall{"InfiniteInterval",
                   {Function("f", "#*2", 1, MinusInfinityBits, InfinityBits)},
                   "f(-1E300)",
                   "-2E300"},
        LoadedCall{"ReversedInfiniteInterval",
                   {Function("f", "#*2", 1, InfinityBits, MinusInfinityBits)},
                   "f(0)",
                   "Неверный параметор"},
        LoadedCall{"InfiniteTwoSpans",
                   {Function("f", "#*2", 2, MinusInfinityBits, InfinityBits)},
                   "f(0)",
                   "Неверный параметор"},
        LoadedCall{"NameOf255Letters", {Function(LongName, "#+1")}, LongName + "(1)", "2"},
        LoadedCall{"NulInTheName",
                   {Function(std::string("f\0", 2), "#")},
                   "f(1)",
                   "Замечин неизвестный оператор"},
        LoadedCall{"DuplicateNameTheFirstIsCalled",
                   {Function("f", "#+1"), Function("f", "#+2")},
                   "f(1)",
                   "2"},
        LoadedCall{"UncallableKindIsPassedOver",
                   {Function("f", "#+1", 0), Function("f", "#+2")},
                   "f(1)",
                   "3"},
        LoadedCall{"OnlyAnUncallableKind",
                   {Function("f", "#+1", 255)},
                   "f(1)",
                   "Замечин неизвестный оператор"},
        LoadedCall{"FormulaOf255Unknowns",
                   {Function("f", std::string(255, '#'))},
                   "f(2)",
                   "Обнаружена ошибка"},
        LoadedCall{"FormulaOfNoCharacterTheEngineKnows",
                   {Function("f", std::string(3, '\xFF'))},
                   "f(2)",
                   "!'яяя' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<LoadedCall>& info) { return info.param.behaviour; });

TEST_F(FolderTest, ThousandRecordsFillTheTableAndAreKeptAtTheSave) {
    std::string bytes;
    for (int k = 0; k < 1000; ++k) {
        // The letter is k modulo 26 and the number of z's is k divided by 26, so no two names are
        // equal. Record 99 has letter 21, "v", and three z's: "fvzzz".
        bytes += Function("f" + std::string(1, static_cast<char>('a' + k % 26)) +
                              std::string(static_cast<std::size_t>(k / 26), 'z'),
                          "#+" + std::to_string(k))
                     .Bytes();
    }
    WriteBytes(file_, bytes);
    FunctionFile file(file_);
    EngineContext context;
    const LoadResult result = file.Load(context.Functions);
    EXPECT_EQ(result.Lines.size(), 100u);
    EXPECT_TRUE(result.KeepOriginal);
    // The hundredth and last record kept has the formula "#+99", so f(1) is 1 + 99 = 100.
    EXPECT_EQ(SolveExpression(context, "fvzzz(1)").Shown, "100");
    // The save goes through the same FunctionFile that did the load. The table holds 100 of the
    // 1000 records, so the full original must move to the backup before the shorter file takes its
    // place.
    file.Save(context.Functions);
    EXPECT_EQ(ReadBytes(BackupPath(file_)), bytes);
    EXPECT_EQ(ReadBytes(file_), bytes.substr(0, 100 * FunctionRecordSize));
}

// How a save run in a child process ended; a child still running after ten seconds is killed.
enum class SaveEnd { Saved, Refused, Crashed, Hung };

void PrintTo(SaveEnd end, std::ostream* out) {
    // The order must match SaveEnd, whose values index this array.
    constexpr const char* names[] = {"Saved", "Refused", "Crashed", "Hung"};
    *out << names[static_cast<int>(end)];
}

// Loads and then saves in a forked child and reports how it ended. The child's exit code carries
// the result: 0 for a save, 1 for a FileError from either step. The loaded table is dropped and a
// table with one function is saved, so a successful save leaves exactly one record.
SaveEnd SaveInAChild(const std::filesystem::path& file) {
    const pid_t child = fork();
    if (child == 0) {
        OperatorTable table;
        table.Entries[0].Name = "f";
        table.Entries[0].Formula = "#";
        table.Entries[0].RangeKind = Interval;
        try {
            FunctionFile place(file);
            OperatorTable loaded;
            place.Load(loaded);
            place.Save(table);
        } catch (const FileError&) {
            _exit(1);
        }
        // _exit ends the child at once, without running the test program's exit handlers or
        // flushing output buffers copied by the fork.
        _exit(0);
    }
    for (int wait = 0; wait < 1000; ++wait) {
        int status = 0;
        // WNOHANG makes the wait return at once while the child still runs; 1000 rounds of 10 ms
        // make up the ten seconds.
        if (waitpid(child, &status, WNOHANG) == child) {
            // A child that did not exit by itself was ended by a signal, such as a segmentation
            // fault or an abort.
            if (!WIFEXITED(status)) {
                return SaveEnd::Crashed;
            }
            return WEXITSTATUS(status) == 0 ? SaveEnd::Saved : SaveEnd::Refused;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    // The killed child still has to be waited for, or it would remain as a zombie.
    waitpid(child, nullptr, 0);
    return SaveEnd::Hung;
}

struct StrangePath {
    const char* behaviour;
    std::function<void(const std::filesystem::path& file)> make;
    SaveEnd end;
};

class StrangePaths : public FolderTest, public ::testing::WithParamInterface<StrangePath> {};

void PrintTo(const StrangePath& row, std::ostream* out) {
    *out << row.behaviour;
}

// A save ends, with the file written or refused with a message, whatever stands at the path
// or at the temporary path beside it.
TEST_P(StrangePaths, SaveEnds) {
    const StrangePath& row = GetParam();
    row.make(file_);
    // symlink_status does not follow a link, so the type noted is that of the entry at the path
    // itself.
    const std::filesystem::file_type before = std::filesystem::symlink_status(file_).type();
    // Reading a FIFO would wait for a writer.
    const std::string bytesBefore =
        before == std::filesystem::file_type::regular ? ReadBytes(file_) : "";
    ASSERT_EQ(SaveInAChild(file_), row.end);
    if (row.end == SaveEnd::Saved) {
        // A successful save must leave a regular file, so a FIFO at the path has to be replaced,
        // not written into.
        EXPECT_TRUE(std::filesystem::is_regular_file(file_));
        EXPECT_EQ(ReadBytes(file_).size(), FunctionRecordSize);
    } else {
        // A refused save must leave the path as it was: the same kind of entry and, for a regular
        // file, the same bytes.
        ASSERT_EQ(std::filesystem::symlink_status(file_).type(), before);
        if (before == std::filesystem::file_type::regular) {
            EXPECT_EQ(ReadBytes(file_), bytesBefore);
        }
    }
}

void MakeFifo(const std::filesystem::path& path) {
    // ASSERT_EQ returns from the function it stands in, which is why this helper has to return
    // void; it does not end the calling test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

std::filesystem::path Temporary(const std::filesystem::path& file) {
    // This must be the name the save uses for its temporary file, or the obstacles would stand
    // beside it unnoticed.
    return file.string() + ".new";
}

INSTANTIATE_TEST_SUITE_P(
    FunctionFile, StrangePaths,
    ::testing::Values(StrangePath{"FolderAtThePath",
                                  [](const auto& file) { std::filesystem::create_directory(file); },
                                  SaveEnd::Refused},
                      StrangePath{"FifoAtThePath", [](const auto& file) { MakeFifo(file); },
                                  SaveEnd::Saved},
                      StrangePath{"FolderAtTheTemporaryPath",
                                  [](const auto& file) {
                                      // A good file is written first, so the test can also see
                                      // that its content survives the refused save.
                                      WriteBytes(file, Function("g", "#").Bytes());
                                      std::filesystem::create_directory(Temporary(file));
                                  },
                                  SaveEnd::Refused}),
    [](const ::testing::TestParamInfo<StrangePath>& info) { return info.param.behaviour; });

// A FIFO left at the temporary path must not block the save's open for writing.
TEST_F(FolderTest, SaveEndsWithAFifoAtTheTemporaryPath) {
    MakeFifo(Temporary(file_));
    // Opening a FIFO for writing normally waits for a reader, and there is none here. Any end
    // other than a hang is accepted.
    EXPECT_NE(SaveInAChild(file_), SaveEnd::Hung);
}

}  // namespace
}  // namespace tsifrant
