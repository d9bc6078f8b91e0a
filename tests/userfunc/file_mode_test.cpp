// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "file_fixture.h"
#include "safe_file.h"

namespace tsifrant {
namespace {

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Restores the process's umask at the end of a case.
class UmaskScope {
  public:
    explicit UmaskScope(mode_t mask) : old_(umask(mask)) {}
    ~UmaskScope() { umask(old_); }

  private:
    mode_t old_;
};

// A replaced file keeps the mode the user gave it, narrower or wider than the umask allows,
// and a backup kept on the way keeps it too.
TEST_F(FolderTest, ReplacedFileKeepsItsMode) {
    const UmaskScope mask(022);
    for (const mode_t mode : {0600, 0640, 0664, 0400}) {
        for (const OriginalFile original : {OriginalFile::Replace, OriginalFile::KeepAsBackup}) {
            const std::filesystem::path file = folder_ / "oper.op";
            std::filesystem::remove(file);
            std::filesystem::remove(BackupPath(file));
            WriteBytes(file, "old");
            ASSERT_EQ(chmod(file.c_str(), mode), 0);
            ReplaceFile(file, "new", original);
            EXPECT_EQ(ModeOf(file), mode) << std::oct << mode;
            EXPECT_EQ(ReadBytes(file), "new");
            if (original == OriginalFile::KeepAsBackup) {
                EXPECT_EQ(ModeOf(BackupPath(file)), mode) << std::oct << mode;
            }
        }
    }
}

// A new file gets what the umask leaves; a wide umask does not narrow a file made before.
TEST_F(FolderTest, NewFileTakesTheUmaskAndAWideUmaskNarrowsNothing) {
    const std::filesystem::path file = folder_ / "history.txt";
    {
        const UmaskScope mask(027);
        ReplaceFile(file, "1", OriginalFile::Replace);
        EXPECT_EQ(ModeOf(file), 0640u);
    }
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    const UmaskScope mask(077);
    ReplaceFile(file, "2", OriginalFile::Replace);
    EXPECT_EQ(ModeOf(file), 0644u);
}

}  // namespace
}  // namespace tsifrant
