// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_file.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "function_record.h"
#include "record_merge.h"

namespace tsifrant {

namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

std::string Quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

FileError SaveError(const std::filesystem::path& file, const std::string& step, int error) {
    return FileError("Cannot save file " + Quoted(file) + " (" + step + "): " + Reason(error));
}

enum class ReadOutcome { Whole, End, Partial, Failed };

// Reads the next whole record; a part of a record at the end is no record.
ReadOutcome ReadRecord(int fd, FileCalls& calls, FunctionRecord& record) {
    std::size_t filled = 0;
    while (filled < record.size()) {
        const ssize_t count = calls.Read(fd, record.data() + filled, record.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ReadOutcome::Failed;
        }
        if (count == 0) {
            return filled == 0 ? ReadOutcome::End : ReadOutcome::Partial;
        }
        filled += static_cast<std::size_t>(count);
    }
    return ReadOutcome::Whole;
}

// The whole records of a file, at most a given number, and how the reading ended.
struct FileRecords {
    std::vector<FunctionRecord> Records;
    std::string Error;     // the input/output error that stopped the reading
    bool Missing = false;  // no file at the path
    // Read to its end: no error, no part of a record at the end, no record past the limit.
    bool Whole = true;
};

void ReadOpenFile(const std::filesystem::path& file, int fd, FileCalls& calls, std::size_t limit,
                  FileRecords& result) {
    struct stat status {};
    if (calls.Status(fd, status) != 0) {
        result.Error = "Cannot read file " + Quoted(file) + ": " + Reason(errno);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        result.Error = "Cannot open file " + Quoted(file) + ": " +
                       (S_ISDIR(status.st_mode) ? Reason(EISDIR) : "Not a regular file");
        return;
    }
    FunctionRecord record{};
    for (;;) {
        const ReadOutcome outcome = ReadRecord(fd, calls, record);
        if (outcome == ReadOutcome::Failed) {
            result.Error = "Cannot read file " + Quoted(file) + ": " + Reason(errno);
            return;
        }
        if (outcome == ReadOutcome::End) {
            return;
        }
        if (outcome == ReadOutcome::Partial || result.Records.size() == limit) {
            result.Whole = false;
            return;
        }
        result.Records.push_back(record);
    }
}

FileRecords ReadFileRecords(const std::filesystem::path& file, FileCalls& calls,
                            std::size_t limit) {
    FileRecords result;
    // Not blocking: a FIFO at the path must not hang the open; it is refused as no regular file.
    const int fd = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.Missing = true;
        } else {
            result.Error = "Cannot open file " + Quoted(file) + ": " + Reason(errno);
            result.Whole = false;
        }
        return result;
    }
    ReadOpenFile(file, fd, calls, limit, result);
    calls.Close(fd);
    if (!result.Error.empty()) {
        result.Whole = false;
    }
    return result;
}

// Fills the table from the records read, and gives their view lines.
LoadResult LoadRecords(OperatorTable& table, const FileRecords& read) {
    LoadResult result;
    for (std::size_t k = 0; k < read.Records.size(); ++k) {
        table.Entries[k] = DecodeRecord(read.Records[k]);
        result.Lines.push_back(LoadedEntryLines(table.Entries[k]));
    }
    result.Error = read.Error;
    result.KeepOriginal = !read.Whole;
    return result;
}

// The records of the table's functions, in table order.
std::vector<FunctionRecord> TableRecords(const OperatorTable& table,
                                         const std::filesystem::path& file) {
    std::vector<FunctionRecord> records;
    for (std::size_t i = 0; i < FunctionTableSize; ++i) {
        const OperatorEntry& entry = table.Entries[i];
        if (entry.Name.empty()) {
            continue;
        }
        const std::optional<FunctionRecord> record = EncodeRecord(entry);
        if (!record) {
            throw FileError("Cannot save file " + Quoted(file) + ": function " +
                            std::to_string(i + 1) + " holds a character with no Windows-1251 form");
        }
        records.push_back(*record);
    }
    return records;
}

std::string FileContents(const std::vector<FunctionRecord>& records) {
    std::string contents;
    contents.reserve(records.size() * FunctionRecordSize);
    for (const FunctionRecord& record : records) {
        contents.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return contents;
}

bool WriteAll(int fd, FileCalls& calls, std::string_view contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t count = calls.Write(fd, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            if (count == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// The new contents beside the file; removed again unless it has taken the file's place.
class TemporaryFile {
  public:
    TemporaryFile(const std::filesystem::path& file, FileCalls& calls)
        : path_(file.string() + ".new"), calls_(calls) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (created_) {
            calls_.Unlink(path_.c_str());
        }
    }

    void Write(const std::filesystem::path& file, const std::string& contents) {
        // Whatever an earlier, interrupted save left under the temporary name goes first, and
        // the file is made anew: a FIFO there would otherwise block the open for good.
        calls_.Unlink(path_.c_str());
        const int fd =
            calls_.Open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            throw SaveError(file, "create " + Quoted(path_), errno);
        }
        created_ = true;
        std::optional<std::pair<std::string, int>> failure;
        if (!WriteAll(fd, calls_, contents)) {
            failure.emplace("write", errno);
        } else if (calls_.Sync(fd) != 0) {
            failure.emplace("flush", errno);
        }
        if (calls_.Close(fd) != 0 && !failure) {
            failure.emplace("close", errno);
        }
        if (failure) {
            throw SaveError(file, failure->first + " " + Quoted(path_), failure->second);
        }
    }

    void Replace(const std::filesystem::path& file) {
        if (calls_.Rename(path_.c_str(), file.c_str()) != 0) {
            throw SaveError(file, "rename " + Quoted(path_), errno);
        }
        created_ = false;
    }

  private:
    std::filesystem::path path_;
    FileCalls& calls_;
    bool created_ = false;
};

// Whether the system refuses a second name for this file while a copy may still be made:
// another user's file under the kernel's link protection, too many names already, or a file
// system that has no second names.
bool LinkRefused(int error) {
    return error == EPERM || error == EMLINK || error == EXDEV || error == ENOTSUP;
}

// Copies one open file into another; false with errno set when a read or write fails.
bool CopyContents(int from, int to, FileCalls& calls) {
    std::string chunk(1 << 16, '\0');
    for (;;) {
        const ssize_t count = calls.Read(from, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            return true;
        }
        if (!WriteAll(to, calls,
                      std::string_view(chunk).substr(0, static_cast<std::size_t>(count)))) {
            return false;
        }
    }
}

// A copy of the old file as the backup, flushed before the new file replaces the old one. Only
// a regular file has contents to keep; a copy that fails is removed again.
void CopyToBackup(const std::filesystem::path& file, const std::filesystem::path& backup,
                  FileCalls& calls) {
    const auto failed = [&](int error) { return SaveError(file, "keep " + Quoted(backup), error); };
    const int from = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (from < 0) {
        if (errno == ENOENT) {
            return;
        }
        throw failed(errno);
    }
    struct stat status {};
    if (calls.Status(from, status) != 0) {
        const int error = errno;
        calls.Close(from);
        throw failed(error);
    }
    if (!S_ISREG(status.st_mode)) {
        calls.Close(from);
        return;
    }
    const int to = calls.Open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              status.st_mode & 0666);
    if (to < 0) {
        const int error = errno;
        calls.Close(from);
        throw failed(error);
    }
    int error = 0;
    if (!CopyContents(from, to, calls) || calls.Sync(to) != 0) {
        error = errno;
    }
    if (calls.Close(to) != 0 && error == 0) {
        error = errno;
    }
    calls.Close(from);
    if (error != 0) {
        calls.Unlink(backup.c_str());
        throw failed(error);
    }
}

// A second name for the old file keeps its contents once the new file has replaced it; where
// the system refuses the name, a copy does.
void KeepBackup(const std::filesystem::path& file, FileCalls& calls) {
    const std::filesystem::path backup = BackupPath(file);
    if (calls.Unlink(backup.c_str()) != 0 && errno != ENOENT) {
        throw SaveError(file, "keep " + Quoted(backup), errno);
    }
    if (calls.Link(file.c_str(), backup.c_str()) == 0 || errno == ENOENT) {
        return;
    }
    if (!LinkRefused(errno)) {
        throw SaveError(file, "keep " + Quoted(backup), errno);
    }
    CopyToBackup(file, backup, calls);
}

// Makes the rename itself durable. The new file is already in place, so a failure here is no
// failure of the save.
void SyncFolder(const std::filesystem::path& file, FileCalls& calls) {
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        calls.Sync(fd);
        calls.Close(fd);
    }
}

void WriteRecords(const std::vector<FunctionRecord>& records, const std::filesystem::path& file,
                  OriginalFile original, FileCalls& calls) {
    const std::string contents = FileContents(records);
    TemporaryFile temporary(file, calls);
    temporary.Write(file, contents);
    if (original == OriginalFile::KeepAsBackup) {
        KeepBackup(file, calls);
    }
    temporary.Replace(file);
    SyncFolder(file, calls);
}

// Whether two lists hold the same records, in whatever order.
bool SameRecords(std::vector<FunctionRecord> a, std::vector<FunctionRecord> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// At a save, the file is read up to this many records to take in what other windows saved;
// a longer file is no file that windows of the system wrote, and is kept as the backup.
constexpr std::size_t MaxMergedRecords = 10 * FunctionTableSize;

}  // namespace

LoadResult LoadOperatorTable(OperatorTable& table, const std::filesystem::path& file,
                             FileCalls& calls) {
    return LoadRecords(table, ReadFileRecords(file, calls, FunctionTableSize));
}

void SaveOperatorTable(const OperatorTable& table, const std::filesystem::path& file,
                       OriginalFile original, FileCalls& calls) {
    WriteRecords(TableRecords(table, file), file, original, calls);
}

std::filesystem::path BackupPath(const std::filesystem::path& file) {
    return file.string() + ".bak";
}

FunctionFile::FunctionFile(std::filesystem::path file, FileCalls& calls)
    : file_(std::move(file)), calls_(calls) {}

LoadResult FunctionFile::Load(OperatorTable& table) {
    const FileRecords read = ReadFileRecords(file_, calls_, FunctionTableSize);
    LoadResult result = LoadRecords(table, read);
    keepOriginal_ = result.KeepOriginal;
    tableThen_ = TableRecords(table, file_);
    return result;
}

std::vector<std::string> FunctionFile::Save(const OperatorTable& table) {
    std::vector<FunctionRecord> mine = TableRecords(table, file_);
    MergedRecords merged{.Records = mine, .NamesMadeInBoth = {}};
    OriginalFile original = keepOriginal_ ? OriginalFile::KeepAsBackup : OriginalFile::Replace;
    if (!keepOriginal_) {
        const FileRecords now = ReadFileRecords(file_, calls_, MaxMergedRecords);
        if (!now.Whole) {
            original = OriginalFile::KeepAsBackup;
        } else if (!now.Missing) {
            merged = ApplyChanges(tableThen_, mine, now.Records);
        }
    }
    // A file left with just this window's functions holds them in table order.
    if (SameRecords(merged.Records, mine)) {
        merged.Records = mine;
    }
    WriteRecords(merged.Records, file_, original, calls_);
    keepOriginal_ = false;
    tableThen_ = std::move(mine);
    return merged.NamesMadeInBoth;
}

}  // namespace tsifrant
