// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "function_creation.h"
#include "function_file.h"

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
    EXPECT_EQ(a.file.Save(a.table), Names{});
    EXPECT_EQ(b.file.Save(b.table), Names{});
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
    EXPECT_EQ(b.file.Save(b.table), Names{"same"});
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

// A file that was not read whole at the load is written from the table and kept as the
// backup, as from one window alone; so is one that another program has left unreadable whole.
TEST_F(FolderTest, FileNotReadWholeAtTheSaveIsKeptAsTheBackup) {
    Window a(file_);
    a.Create("f");
    const std::string odd(1000, 'x');
    WriteBytes(file_, odd);
    a.file.Save(a.table);
    EXPECT_EQ(FileFunctions(file_), Names{"f #+1"});
    EXPECT_EQ(ReadBytes(BackupPath(file_)), odd);
}

}  // namespace
}  // namespace tsifrant
