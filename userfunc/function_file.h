#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "file_calls.h"
#include "file_error.h"
#include "operator_table.h"
#include "view_lines.h"

namespace tsifrant {

struct LoadResult {
    // The view lines of each loaded record, in table order.
    std::vector<ViewLines> Lines;
    // The input/output error that stopped loading, empty when the file was read to its end.
    std::string Error;
    // The file holds more than the table took (loading stopped on an error, or records past
    // the hundredth were skipped): saving over it would lose them, so the next save keeps the
    // original first.
    bool KeepOriginal = false;
};

enum class OriginalFile { Replace, KeepAsBackup };

// Fills entries 1, 2, ... of the table from the file's 792-byte records, at most 100; bytes
// after the last whole record are ignored. No file: nothing is loaded and nothing reported.
// Nothing in the file's contents is checked, and no contents can make the load fail.
LoadResult LoadOperatorTable(OperatorTable& table, const std::filesystem::path& file,
                             FileCalls& calls = SystemFileCalls());

// Writes the entries whose Name is not empty, in table order. The new contents go to a
// temporary file beside the old one, which replaces it only once complete and flushed, so a
// failure leaves the old file as it was and throws FileError. With KeepAsBackup the old file
// is first kept as <file>.bak.
void SaveOperatorTable(const OperatorTable& table, const std::filesystem::path& file,
                       OriginalFile original = OriginalFile::Replace,
                       FileCalls& calls = SystemFileCalls());

std::filesystem::path BackupPath(const std::filesystem::path& file);

// The function file of one window: it carries from the load to the first save whether the
// original must be kept.
class FunctionFile {
  public:
    explicit FunctionFile(std::filesystem::path file, FileCalls& calls = SystemFileCalls());

    LoadResult Load(OperatorTable& table);
    void Save(const OperatorTable& table);

    const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
    FileCalls& calls_;
    bool keepOriginal_ = false;
};

}  // namespace tsifrant
