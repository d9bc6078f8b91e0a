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

// "<file>.bak", where a file that could not be read whole is kept before it is written over;
// "<file>.bak.2", "<file>.bak.3" ... when the names before are taken.
std::filesystem::path BackupPath(const std::filesystem::path& file, int number = 1);
inline constexpr int MaxBackups = 100;

// Which file a path led to when it was read: a save can tell whether the file is still the one
// it read or another window has replaced it since.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(int fd, FileCalls& calls);

// Makes the file hold exactly `contents`. They go to "<file>.new" beside it, which replaces the
// file only once complete and flushed: a failure leaves the old file as it was and throws
// FileError. The new file keeps the mode of the one it replaces, and its owner and group where
// the process may. A symbolic link at the file's place is replaced, not written through. With
// KeepAsBackup the old file is first kept under the first free BackupPath (a backup already
// there is never replaced): a second name for it, or a copy where the system refuses the second
// name (another user's file, a file system without them). Returns the backup's path, empty
// when none was kept.
std::filesystem::path ReplaceFile(const std::filesystem::path& file, std::string_view contents,
                                  OriginalFile original, FileCalls& calls = SystemFileCalls());

// Writes `contents` as a new backup of the file, under its first free BackupPath, readable by
// the user alone; returns the path. Throws FileError.
std::filesystem::path WriteBackup(const std::filesystem::path& file, std::string_view contents,
                                  FileCalls& calls = SystemFileCalls());

// Why an open file is no file to read from, or nothing for a regular file: its status cannot
// be had, it is a folder, or it is a FIFO, a device or a socket, which reading could wait on.
std::optional<FileFault> NotReadableFault(const std::filesystem::path& file, int fd,
                                          FileCalls& calls);

// The fault of reading the file: doing failed with the error (or for the reason given).
FileFault ReadFault(const std::filesystem::path& file, FileFault::Action doing, int error,
                    FileFault::Reason why = FileFault::Reason::System);

// Opens the file to read. Not blocking: a FIFO at the path must not hang the open; it is refused
// later as no regular file. Gives -1 with missing or fault set where there is nothing to read.
int OpenToRead(const std::filesystem::path& file, FileCalls& calls, bool& missing,
               std::optional<FileFault>& fault);

// A small file read whole.
struct FileContents {
    std::string Bytes;
    bool Missing = false;  // no file at the path
    // Why it could not be read: the file is no regular file, larger than asked for, or a call
    // failed. Bytes is then empty.
    std::optional<FileFault> Fault;
    bool TooLarge = false;
    std::optional<FileIdentity> Identity;  // of the file read whole
};

// Reads a regular file of at most `limit` bytes. A FIFO or a device at the path is refused
// without waiting on it or reading from it.
FileContents ReadSmallFile(const std::filesystem::path& file, std::size_t limit,
                           FileCalls& calls = SystemFileCalls());

// Reads a regular file as ReadSmallFile does, but of a longer one its last `limit` bytes, with
// TooLarge set and no fault.
FileContents ReadFileEnd(const std::filesystem::path& file, std::size_t limit,
                         FileCalls& calls = SystemFileCalls());

}  // namespace tsifrant
