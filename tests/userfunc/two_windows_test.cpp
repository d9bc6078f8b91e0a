// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "function_creation.h"
#include "function_file.h"
#include "function_record.h"
#include "safe_file.h"

namespace tsifrant {
namespace {

// One window's hold on the function file: its table and its file, loaded at the start.
struct Window {
    explicit Window(const std::filesystem::path& path) : file(path) { file.Load(table); }

    void Create(const std::string& name, const std::string& formula = "#+1") {
        const CreationResult made = CreateOperator(table, {name, formula, "", "0", "1", Interval});
        ASSERT_TRUE(made.Index) << made.Refusal;
    }
    void Delete(const std::string& name) { ASSERT_TRUE(DeleteOperator(table, name)); }

    OperatorTable table;
    FunctionFile file;
};

// Name and formula of each function in the file, in file order.
std::vector<std::string> FileFunctions(const std::filesystem::path& path) {
    OperatorTable table;
    const LoadResult loaded = LoadOperatorTable(table, path);
    EXPECT_EQ(loaded.Error, "");
    std::vector<std::string> functions;
    for (const OperatorEntry& entry : table.Entries) {
        if (!entry.Name.empty()) {
            functions.push_back(entry.Name + " " + entry.Formula);
        }
    }
    return functions;
}

using Names = std::vector<std::string>;

TEST_F(FolderTest, FunctionsMadeInTwoWindowsBothSurvive) {
    Window a(file_);
    Window b(file_);
    a.Create("funa");
    b.Create("funb");
    EXPECT_EQ(a.file.Save(a.table).NamesMadeInBoth, Names{});
    EXPECT_EQ(b.file.Save(b.table).NamesMadeInBoth, Names{});
    EXPECT_EQ(FileFunctions(file_), (Names{"funa #+1", "funb #+1"}));

    // Later saves of the first window keep what the second saved in between.
    a.Create("func");
    a.file.Save(a.table);
    EXPECT_EQ(FileFunctions(file_), (Names{"funa #+1", "funb #+1", "func #+1"}));
    a.Create("fund");
    a.file.Save(a.table);
    EXPECT_EQ(FileFunctions(file_), (Names{"funa #+1", "funb #+1", "func #+1", "fund #+1"}));
}

TEST_F(FolderTest, DeletionsInTwoWindowsBothApply) {
    {
        Window first(file_);
        for (const char* name : {"f", "g", "h"}) {
            first.Create(name);
        }
        first.file.Save(first.table);
    }
    for (const bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "a saves first" : "b saves first");
        const std::string kept = ReadBytes(file_);
        Window a(file_);
        Window b(file_);
        a.Delete("f");
        b.Delete("h");
        b.Create("k");
        if (aFirst) {
            a.file.Save(a.table);
            b.file.Save(b.table);
        } else {
            b.file.Save(b.table);
            a.file.Save(a.table);
        }
        EXPECT_EQ(FileFunctions(file_), (Names{"g #+1", "k #+1"}));
        WriteBytes(file_, kept);
    }
}

TEST_F(FolderTest, NameMadeInBothWindowsIsKeptOnceAndTold) {
    Window a(file_);
    Window b(file_);
    a.Create("same", "#+1");
    a.Create("onlya");
    b.Create("same", "#+2");
    a.file.Save(a.table);
    EXPECT_EQ(b.file.Save(b.table).NamesMadeInBoth, Names{"same"});
    EXPECT_EQ(FileFunctions(file_), (Names{"onlya #+1", "same #+2"}));
}

// A function that another window removed while this one kept it unchanged stays removed; one
// that another window made anew under a name this window had loaded is kept beside it.
TEST_F(FolderTest, OtherWindowsChangesToLoadedFunctionsStand) {
    {
        Window first(file_);
        first.Create("f");
        first.Create("g");
        first.file.Save(first.table);
    }
    Window a(file_);
    Window b(file_);
    b.Delete("f");
    b.Delete("g");
    b.Create("g", "#*2");
    b.file.Save(b.table);
    a.Create("h");
    a.file.Save(a.table);
    EXPECT_EQ(FileFunctions(file_), (Names{"g #*2", "h #+1"}));
}

// A file that another program has left ending in a part of a record is kept as the backup; the
// save merges with the whole records it holds.
TEST_F(FolderTest, FileNotReadWholeAtTheSaveIsKeptAsTheBackup) {
    Window a(file_);
    a.Create("f");
    const std::string odd(1000, 'x');
    WriteBytes(file_, odd);
    a.file.Save(a.table);
    EXPECT_EQ(ReadBytes(file_).substr(0, FunctionRecordSize), odd.substr(0, FunctionRecordSize));
    EXPECT_EQ(FileFunctions(file_).back(), "f #+1");
    EXPECT_EQ(ReadBytes(BackupPath(file_)), odd);
}

// Two windows open on a file that ends in a part of a record: the first to close keeps the
// original as the backup, the second merges with what the first saved, and the backup is the
// original still.
TEST_F(FolderTest, TwoWindowsOnAFileNotReadWholeLoseNothing) {
    {
        Window first(file_);
        first.Create("old");
        first.file.Save(first.table);
    }
    const std::string original = ReadBytes(file_) + std::string(100, 'x');
    WriteBytes(file_, original);
    Window a(file_);
    Window b(file_);
    a.Create("fa");
    b.Create("fb");
    a.file.Save(a.table);
    b.file.Save(b.table);
    EXPECT_EQ(FileFunctions(file_), (Names{"old #+1", "fa #+1", "fb #+1"}));
    EXPECT_EQ(ReadBytes(BackupPath(file_)), original);
    EXPECT_FALSE(std::filesystem::exists(BackupPath(file_, 2)));
    // Later saves of the same windows leave the backup as it is.
    b.Delete("fb");
    b.file.Save(b.table);
    a.file.Save(a.table);
    EXPECT_EQ(FileFunctions(file_), (Names{"old #+1", "fa #+1"}));
    EXPECT_EQ(ReadBytes(BackupPath(file_)), original);
}

std::string Numbered(int number) {
    return "f" + std::string(1, static_cast<char>('a' + number / 26)) +
           std::string(1, static_cast<char>('a' + number % 26));
}

// A merge that would pass the table's 100 functions keeps the file's own; the closing window
// hears which of its functions did not fit, and finds them in a backup it can load.
TEST_F(FolderTest, AMergePastTheTableKeepsTheFilesFunctionsAndTellsTheRest) {
    {
        Window first(file_);
        for (int number = 0; number < 99; ++number) {
            first.Create(Numbered(number));
        }
        first.file.Save(first.table);
    }
    Window a(file_);
    Window b(file_);
    a.Create("xa");
    b.Create("xb");
    EXPECT_TRUE(a.file.Save(a.table).NamesNotFitted.empty());
    const SaveOutcome closing = b.file.Save(b.table);
    EXPECT_EQ(closing.NamesNotFitted, Names{"xb"});
    EXPECT_EQ(closing.RecordsNotFitted, 1u);
    const Names inFile = FileFunctions(file_);
    ASSERT_EQ(inFile.size(), 100u);
    EXPECT_EQ(inFile.back(), "xa #+1");
    EXPECT_EQ(FileFunctions(closing.NotFittedKeptIn), Names{"xb #+1"});
    EXPECT_EQ(ReadBytes(file_).size(), 100 * FunctionRecordSize);

    // Once a place is free, the next save of the window saves it.
    a.Delete("xa");
    a.file.Save(a.table);
    EXPECT_TRUE(b.file.Save(b.table).NamesNotFitted.empty());
    EXPECT_EQ(FileFunctions(file_).back(), "xb #+1");
}

// A file of more than 100 records (left by merges of an older build) is told at the load, and
// its records past the hundredth go to a backup at the save instead of being cut.
TEST_F(FolderTest, AFileOfMoreThanATableIsToldAndItsRestKept) {
    std::string bytes;
    {
        Window first(file_);
        for (int number = 0; number < 100; ++number) {
            first.Create(Numbered(number));
        }
        first.file.Save(first.table);
        bytes = ReadBytes(file_);
    }
    Window extra(file_.parent_path() / "extra.op");
    extra.Create("za");
    extra.Create("zb");
    extra.file.Save(extra.table);
    WriteBytes(file_, bytes + ReadBytes(file_.parent_path() / "extra.op"));

    OperatorTable table;
    FunctionFile file(file_);
    EXPECT_EQ(file.Load(table).RecordsNotLoaded, 2u);
    const SaveOutcome saved = file.Save(table);
    EXPECT_TRUE(saved.NamesNotFitted.empty());
    EXPECT_EQ(saved.RecordsNotFitted, 2u);
    EXPECT_EQ(FileFunctions(saved.NotFittedKeptIn), (Names{"za #+1", "zb #+1"}));
    EXPECT_EQ(ReadBytes(saved.OriginalKeptIn).size(), 102 * FunctionRecordSize);
    EXPECT_EQ(ReadBytes(file_), bytes);
}

}  // namespace
}  // namespace tsifrant
