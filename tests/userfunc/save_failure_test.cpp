// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "file_fixture.h"
#include "function_file.h"

namespace tsifrant {
namespace {

// The values index the names in StepName, so a step added here needs its name there at the same
// position.
enum class Step { Read, Create, Write, Flush, Close, Rename, Backup, BackupCopy };

// The real calls, moving at most 100 bytes at a time, except that the chosen step fails with
// the chosen error. A failing read first lets one record through, a failing write part of the
// data, as a full disk does. A failing backup copy comes after a link refused as for another
// user's file.
class FaultyCalls : public PosixFileCalls {
  public:
    std::optional<Step> Failing;
    int Error = EIO;
    // Counts every attempt to link, refused ones included.
    int Links = 0;
    // Every link is refused, as the kernel refuses one to another user's file.
    bool LinkRefused = false;

    // Only an open that may create a file can fail, and the end of the path tells the two steps
    // apart: ".bak" is the copy made for the backup, any other name counts as Create.
    int Open(const char* path, int flags, mode_t mode) override {
        const Step created =
            std::string_view(path).ends_with(".bak") ? Step::BackupCopy : Step::Create;
        return (flags & O_CREAT) && Fails(created) ? -1 : PosixFileCalls::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, std::size_t size) override {
        // read_ is a total over all reads of this object. With reads of at most 100 bytes it can
        // pass the record's size by up to 99, so a piece of the second record may arrive before
        // the failure.
        if (Failing == Step::Read && read_ >= FunctionRecordSize) {
            return Fail();
        }
        const ssize_t count = PosixFileCalls::Read(fd, buffer, std::min<std::size_t>(size, 100));
        read_ += count > 0 ? static_cast<std::size_t>(count) : 0;
        return count;
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        // The first write moves up to 100 bytes and the next one fails, which leaves a partly
        // written file behind for the caller to deal with.
        if (Failing == Step::Write && written_) {
            return Fail();
        }
        written_ = true;
        return PosixFileCalls::Write(fd, data, std::min<std::size_t>(size, 100));
    }
    int Sync(int fd) override { return Fails(Step::Flush) ? -1 : PosixFileCalls::Sync(fd); }
    int Close(int fd) override {
        // The real close comes first, so no descriptor stays open when the step fails, and the
        // chosen error is set after it and cannot be overwritten by it.
        const int result = PosixFileCalls::Close(fd);
        return Fails(Step::Close) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        return Fails(Step::Rename) ? -1 : PosixFileCalls::Rename(from, to);
    }
    int Link(const char* existing, const char* added) override {
        ++Links;
        // The copy is tried only once a link is refused, so BackupCopy refuses the link with EPERM
        // first; the chosen error then comes from Open.
        if (Failing == Step::BackupCopy || LinkRefused) {
            errno = EPERM;
            return -1;
        }
        return Fails(Step::Backup) ? -1 : PosixFileCalls::Link(existing, added);
    }

  private:
    bool Fails(Step step) {
        if (Failing != step) {
            return false;
        }
        Fail();
        return true;
    }
    int Fail() {
        errno = Error;
        return -1;
    }

    std::size_t read_ = 0;
    bool written_ = false;
};

mode_t CurrentUmask() {
    // umask gives the old mask only in exchange for a new one, so the mask is 0 for a moment and
    // no file may be created between the two calls.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

RawRecord Record(std::string name) {
    return RawRecord{.Name = std::move(name),
                     .Formula = "#*2",
                     .Comment = "\xE4\xE2\xE0",  // два
                     .RangeKind = 1,
                     .LowerBits = 0,
                     .UpperBits = 0x4059000000000000,
                     .Leftover = 0xEE};
}

const std::string ThreeRecords = Record("a").Bytes() + Record("b").Bytes() + Record("c").Bytes();

class SaveFailure : public FolderTest, public ::testing::WithParamInterface<Step> {};

TEST_P(SaveFailure, LeavesTheOldFileAsItWasAndSaysWhy) {
    WriteBytes(file_, ThreeRecords);
    OperatorTable table;
    // The load uses the real calls, so the chosen step can fail only in the save. Without "b" a
    // finished save would write other bytes than ThreeRecords, so an unchanged file proves the
    // save did not go through.
    LoadOperatorTable(table, file_);
    table.Entries[1].Name.clear();
    FaultyCalls calls;
    calls.Failing = GetParam();
    calls.Error = ENOSPC;
    try {
        SaveOperatorTable(table, file_, OriginalFile::KeepAsBackup, calls);
        FAIL() << "the save reported success";
    } catch (const FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::generic_category().message(ENOSPC)), std::string::npos)
            << message;
    }
    EXPECT_EQ(ReadBytes(file_), ThreeRecords);
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".new"));
    // The step decides whether the backup was already made; if it was, it must hold the whole
    // original.
    if (std::filesystem::exists(BackupPath(file_))) {
        EXPECT_EQ(ReadBytes(BackupPath(file_)), ThreeRecords);
    }
}

std::string StepName(const ::testing::TestParamInfo<Step>& info) {
    constexpr const char* names[] = {"Read",  "Create", "Write",  "Flush",
                                     "Close", "Rename", "Backup", "BackupCopy"};
    return names[static_cast<int>(info.param)];
}

// Read is absent here: the cases below set it to interrupt a load through FunctionFile.
INSTANTIATE_TEST_SUITE_P(FunctionFile, SaveFailure,
                         ::testing::Values(Step::Create, Step::Write, Step::Flush, Step::Close,
                                           Step::Rename, Step::Backup, Step::BackupCopy),
                         StepName);

TEST_F(FolderTest, ShortWritesAndReadsStillMoveWholeRecords) {
    WriteBytes(file_, ThreeRecords);
    OperatorTable table;
    FaultyCalls calls;
    EXPECT_EQ(LoadOperatorTable(table, file_, calls).Lines.size(), 3u);
    SaveOperatorTable(table, file_, OriginalFile::Replace, calls);
    EXPECT_EQ(ReadBytes(file_), ThreeRecords);
}

TEST_F(FolderTest, InterruptedLoadKeepsTheOriginalBeforeTheFirstSave) {
    WriteBytes(file_, ThreeRecords);
    FaultyCalls calls;
    calls.Failing = Step::Read;
    FunctionFile file(file_, calls);
    OperatorTable table;
    const LoadResult result = file.Load(table);
    EXPECT_EQ(result.Lines.size(), 1u);
    EXPECT_EQ(result.Error, "Cannot read file \"" + file_.string() +
                                "\": " + std::generic_category().message(EIO));
    EXPECT_EQ(table.Entries[0].Name, "a");

    // The save reads the file whole this time: what the load missed stays in it.
    calls.Failing.reset();
    file.Save(table);
    EXPECT_EQ(ReadBytes(BackupPath(file_)), ThreeRecords);
    EXPECT_EQ(ReadBytes(file_), ThreeRecords);

    // Deleting "a" changes the file but not the backup, and a single link over both saves shows
    // that the original was kept just once.
    table.Entries[0].Name.clear();
    file.Save(table);
    EXPECT_EQ(ReadBytes(BackupPath(file_)), ThreeRecords);
    EXPECT_EQ(ReadBytes(file_), Record("b").Bytes() + Record("c").Bytes());
    EXPECT_EQ(calls.Links, 1);
}

// An older backup is never written over: the original takes the next free name, once, however
// often the save is tried.
TEST_F(FolderTest, FailedSaveStillKeepsTheOriginalAtTheNextTry) {
    WriteBytes(file_, ThreeRecords);
    WriteBytes(BackupPath(file_), "an older backup");
    FaultyCalls calls;
    calls.Failing = Step::Read;
    FunctionFile file(file_, calls);
    OperatorTable table;
    file.Load(table);
    // The save's own reads succeed now and the failure moves to the rename. The retry reports
    // backup 2, and the absence of backup 3 shows that a second try takes no further name.
    calls.Failing = Step::Rename;
    EXPECT_THROW(file.Save(table), FileError);
    calls.Failing.reset();
    EXPECT_EQ(file.Save(table).OriginalKeptIn, BackupPath(file_, 2));
    EXPECT_EQ(ReadBytes(BackupPath(file_)), "an older backup");
    EXPECT_EQ(ReadBytes(BackupPath(file_, 2)), ThreeRecords);
    EXPECT_FALSE(std::filesystem::exists(BackupPath(file_, 3)));
    EXPECT_EQ(ReadBytes(file_), ThreeRecords);
}

// The kernel refuses a second name for another user's file (a file left by a run as root in
// the user's own folder): the backup is then a copy, and the save goes on.
TEST_F(FolderTest, RefusedLinkKeepsTheOriginalAsACopy) {
    WriteBytes(file_, ThreeRecords);
    ASSERT_EQ(chmod(file_.c_str(), 0640), 0);
    FaultyCalls calls;
    calls.LinkRefused = true;
    OperatorTable table;
    LoadOperatorTable(table, file_);
    table.Entries[1].Name.clear();
    SaveOperatorTable(table, file_, OriginalFile::KeepAsBackup, calls);
    EXPECT_EQ(ReadBytes(BackupPath(file_)), ThreeRecords);
    EXPECT_EQ(ReadBytes(file_), Record("a").Bytes() + Record("c").Bytes());
    struct stat backup {};
    ASSERT_EQ(stat(BackupPath(file_).c_str(), &backup), 0);
    // A copy is a new file, so the umask narrows its mode, where a link would share the
    // original's: 0640 stays 0640 under 022 but becomes 0600 under 077.
    EXPECT_EQ(backup.st_mode & 0777, 0640u & ~CurrentUmask());
}

TEST_F(FolderTest, WholeLoadSavesWithoutBackup) {
    WriteBytes(file_, ThreeRecords);
    FunctionFile file(file_);
    OperatorTable table;
    // A load without errors asks for no backup, so the save replaces the file and leaves no backup
    // beside it.
    EXPECT_FALSE(file.Load(table).KeepOriginal);
    file.Save(table);
    EXPECT_EQ(ReadBytes(file_), ThreeRecords);
    EXPECT_FALSE(std::filesystem::exists(BackupPath(file_)));
}

}  // namespace
}  // namespace tsifrant
