// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_calls.h"
#include "file_error.h"
#include "function_record.h"
#include "operator_table.h"
#include "safe_file.h"
#include "view_lines.h"

namespace tsifrant {

struct LoadResult {
    // The view lines of each loaded record, in table order.
    std::vector<ViewLines> Lines;
    // The input/output error that stopped loading, none when the file was read to its end, and
    // its English text (empty without one).
    std::optional<FileFault> Fault;
    std::string Error;
    // The file holds more than the table took (loading stopped on an error, records past the
    // hundredth were skipped, or the file ends in a part of a record): saving over it would
    // lose them, so the next save keeps the original first.
    bool KeepOriginal = false;
    // Whole records past the hundredth, counted up to MaxMergedRecords.
    std::size_t RecordsNotLoaded = 0;
};

// At a load and a save, the file is read up to this many records; a longer file is no file
// that windows of the program wrote, and is kept as the backup.
inline constexpr std::size_t MaxMergedRecords = 10 * FunctionTableSize;

// What a save did beside writing the file.
struct SaveOutcome {
    // The names that this window and another one have both made; the file keeps this window's
    // function under each.
    std::vector<std::string> NamesMadeInBoth;
    // The merge passed the table's size: the file keeps its own functions first, and the
    // records past the hundredth (this many, this window's named) went to a backup instead.
    std::vector<std::string> NamesNotFitted;
    std::size_t RecordsNotFitted = 0;
    std::filesystem::path NotFittedKeptIn;
    // Where the file as it was before the save was kept, when it could not be read whole.
    std::filesystem::path OriginalKeptIn;
};

// Fills entries 1, 2, ... of the table from the file's 792-byte records, at most 100; bytes
// after the last whole record are not loaded, and no message tells of them; records past the
// hundredth are counted. No file: nothing is loaded and nothing reported.
// Nothing in the file's contents is checked, and no contents can make the load fail.
LoadResult LoadOperatorTable(OperatorTable& table, const std::filesystem::path& file,
                             FileCalls& calls = SystemFileCalls());

// Writes the entries whose Name is not empty, in table order. The new contents go to a
// temporary file beside the old one, which replaces it only once complete and flushed, so a
// failure leaves the old file as it was and throws FileError. With KeepAsBackup the old file
// is first kept as <file>.bak: a second name for it, or a copy where the system refuses the
// second name (another user's file, a file system without them).
void SaveOperatorTable(const OperatorTable& table, const std::filesystem::path& file,
                       OriginalFile original = OriginalFile::Replace,
                       FileCalls& calls = SystemFileCalls());

// The function file of one window. It carries from the load to the first save whether the
// original must be kept, and from each load or save to the next save the window's functions
// then, so that a save applies just this window's changes and keeps what other windows on the
// same file have saved meanwhile.
class FunctionFile {
  public:
    explicit FunctionFile(std::filesystem::path file, FileCalls& calls = SystemFileCalls());

    LoadResult Load(OperatorTable& table);

    // Applies this window's creations and deletions since the load or the last save to the
    // file as it stands now (see ApplyChanges), so that another window's saves meanwhile are
    // kept; a file left with just this window's functions holds them in table order. The file
    // holds at most 100 functions, its own first (see SaveOutcome).
    // Where the file cannot be read whole now, or could not at the load and no other window has
    // replaced it since, it is first kept as a backup (see ReplaceFile), and the save merges
    // with the whole records it holds; when none can be read, the table is written as it is. Throws
    // FileError as SaveOperatorTable does. Two saves must not run at once: the caller holds a lock
    // that other windows respect.
    SaveOutcome Save(const OperatorTable& table);

    const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
    FileCalls& calls_;
    bool keepOriginal_ = false;
    std::optional<FileIdentity> loaded_;
    // The window's functions at the load or the last save.
    std::vector<FunctionRecord> tableThen_;
};

}  // namespace tsifrant
