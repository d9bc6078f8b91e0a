// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expression_history.h"
#include "file_calls.h"
#include "safe_file.h"

namespace tsifrant {

// Where the expressions solved before are kept: "history.txt" beside the function file.
QString HistoryFilePath();

// The most of the history file the window reads, and the most it writes. Of a longer file (an
// older build wrote one without a limit) its newest whole entries within the limit are read,
// and the file is kept as the backup at the first save.
inline constexpr std::size_t HistoryFileLimit = 4 << 20;
// A longer expression (a pasted sum of a hundred thousand terms) is not written to the file.
inline constexpr std::size_t LongestKeptExpression = 64 << 10;

// What of a history goes to its file: the newest entries, at most ExpressionHistory::Capacity,
// whose text stays within HistoryFileLimit; an expression longer than LongestKeptExpression is
// left out, and counted.
struct BoundedHistory {
    std::vector<HistoryEntry> OldestFirst;
    std::size_t LeftOutLong = 0;
};
BoundedHistory BoundHistory(const std::vector<HistoryEntry>& oldestFirst);

// The history file's text, UTF-8, oldest entry first. Each entry is its expression on a line of
// its own, as the file has always held them, followed, when the entry has an answer or a time,
// by a line that starts with a carriage return: the answer, a tab and the time.
//
//     1/3\n
//     \r0,333333333333333\t2025-03-01T14:05:09+03:00\n
//
// A reader of the one-expression-a-line form passes over the second kind of line (a carriage
// return inside a line is no expression), so it still walks the expressions; a file it saves
// again holds the expressions without their answers.
std::string HistoryText(const std::vector<HistoryEntry>& oldestFirst);

// The entries of a history file's text, oldest first; lines with a carriage-return-line-feed
// end and expression lines without an answer line read as well. Nothing when the text is no
// history (not UTF-8, or holding a zero byte).
std::optional<std::vector<HistoryEntry>> ReadHistoryText(std::string_view text);

// The history file of one window. It carries from the load to the first save whether the file
// read at start must be kept as "history.txt.bak" (it could not be read), and adds at each save
// the window's new entries to the file as it stands then, so that another window's entries
// stay.
class HistoryFile {
  public:
    explicit HistoryFile(std::filesystem::path file, FileCalls& calls = SystemFileCalls());

    // The file's entries; none when it is missing, no regular file or damaged; the newest
    // within HistoryFileLimit when it is longer (LoadTrimmed tells).
    std::vector<HistoryEntry> Load();
    bool LoadTrimmed() const { return loadTrimmed_; }

    // Writes `added` (this window's solves since the last save, oldest first) over the file as
    // it stands, bounded as BoundHistory bounds it, and returns the history it then holds.
    // Where the file cannot be read now, `mine`, the window's whole history, is written
    // instead. The file is kept as the backup first when it cannot be read whole now, or could
    // not at the load and is still that file. Throws FileError with the old file left as it
    // was. The caller holds the file's lock.
    std::vector<HistoryEntry> Save(const std::vector<HistoryEntry>& added,
                                   const std::vector<HistoryEntry>& mine);
    // How many expressions the last save left out for their length.
    std::size_t LeftOutLong() const { return leftOutLong_; }

    const std::filesystem::path& Path() const { return file_; }

  private:
    std::filesystem::path file_;
    FileCalls& calls_;
    bool keepOriginal_ = false;
    bool loadTrimmed_ = false;
    std::optional<FileIdentity> loaded_;
    std::size_t leftOutLong_ = 0;
};

}  // namespace tsifrant
