// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "file_calls.h"
#include "file_error.h"

namespace tsifrant {

enum class OriginalFile { Replace, KeepAsBackup };

// "<file>.bak", where a file that could not be read whole is kept before it is written over.
std::filesystem::path BackupPath(const std::filesystem::path& file);

// Makes the file hold exactly `contents`. They go to "<file>.new" beside it, which replaces the
// file only once complete and flushed: a failure leaves the old file as it was and throws
// FileError. The new file keeps the mode of the one it replaces, and its owner and group where
// the process may. A symbolic link at the file's place is replaced, not written through. With
// KeepAsBackup the old file is first kept as BackupPath: a second name for it, or a copy where
// the system refuses the second name (another user's file, a file system without them).
void ReplaceFile(const std::filesystem::path& file, std::string_view contents,
                 OriginalFile original, FileCalls& calls = SystemFileCalls());

// Why an open file is no file to read from, or nothing for a regular file: its status cannot
// be had, it is a folder, or it is a FIFO, a device or a socket, which reading could wait on.
std::optional<FileFault> NotReadableFault(const std::filesystem::path& file, int fd,
                                          FileCalls& calls);

// A small file read whole.
struct FileContents {
    std::string Bytes;
    bool Missing = false;  // no file at the path
    // Why it could not be read: the file is no regular file, larger than asked for, or a call
    // failed. Bytes is then empty.
    std::optional<FileFault> Fault;
    bool TooLarge = false;
};

// Reads a regular file of at most `limit` bytes. A FIFO or a device at the path is refused
// without waiting on it or reading from it.
FileContents ReadSmallFile(const std::filesystem::path& file, std::size_t limit,
                           FileCalls& calls = SystemFileCalls());

}  // namespace tsifrant
