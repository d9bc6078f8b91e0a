#include "function_file.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include "operator_record.h"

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

enum class ReadOutcome { Whole, End, Failed };

// Reads the next whole record; a part of a record at the end counts as the end.
ReadOutcome ReadRecord(int fd, FileCalls& calls, OperatorRecord& record) {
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
            return ReadOutcome::End;
        }
        filled += static_cast<std::size_t>(count);
    }
    return ReadOutcome::Whole;
}

void ReadRecords(OperatorTable& table, const std::filesystem::path& file, int fd, FileCalls& calls,
                 LoadResult& result) {
    struct stat status {};
    if (calls.Status(fd, status) != 0) {
        result.Error = "Cannot read file " + Quoted(file) + ": " + Reason(errno);
        result.KeepOriginal = true;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        result.Error = "Cannot open file " + Quoted(file) + ": " +
                       (S_ISDIR(status.st_mode) ? Reason(EISDIR) : "Not a regular file");
        result.KeepOriginal = true;
        return;
    }
    OperatorRecord record{};
    for (std::size_t k = 0;; ++k) {
        const ReadOutcome outcome = ReadRecord(fd, calls, record);
        if (outcome == ReadOutcome::Failed) {
            result.Error = "Cannot read file " + Quoted(file) + ": " + Reason(errno);
            result.KeepOriginal = true;
            return;
        }
        if (outcome == ReadOutcome::End) {
            return;
        }
        if (k == OperatorCount) {
            result.KeepOriginal = true;
            return;
        }
        table.Entries[k] = DecodeRecord(record);
        result.Lines.push_back(LoadedEntryLines(table.Entries[k]));
    }
}

std::string FileContents(const OperatorTable& table, const std::filesystem::path& file) {
    std::string contents;
    for (std::size_t i = 0; i < OperatorCount; ++i) {
        const OperatorEntry& entry = table.Entries[i];
        if (entry.Name.empty()) {
            continue;
        }
        const std::optional<OperatorRecord> record = EncodeRecord(entry);
        if (!record) {
            throw FileError("Cannot save file " + Quoted(file) + ": function " +
                            std::to_string(i + 1) + " holds a character with no Windows-1251 form");
        }
        contents.append(reinterpret_cast<const char*>(record->data()), record->size());
    }
    return contents;
}

bool WriteAll(int fd, FileCalls& calls, const std::string& contents) {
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

// A second name for the old file keeps its contents once the new file has replaced it.
void KeepBackup(const std::filesystem::path& file, FileCalls& calls) {
    const std::filesystem::path backup = BackupPath(file);
    if ((calls.Unlink(backup.c_str()) != 0 && errno != ENOENT) ||
        (calls.Link(file.c_str(), backup.c_str()) != 0 && errno != ENOENT)) {
        throw SaveError(file, "keep " + Quoted(backup), errno);
    }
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

}  // namespace

LoadResult LoadOperatorTable(OperatorTable& table, const std::filesystem::path& file,
                             FileCalls& calls) {
    LoadResult result;
    // Not blocking: a FIFO at the path must not hang the open; it is refused below.
    const int fd = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno != ENOENT) {
            result.Error = "Cannot open file " + Quoted(file) + ": " + Reason(errno);
            result.KeepOriginal = true;
        }
        return result;
    }
    ReadRecords(table, file, fd, calls, result);
    calls.Close(fd);
    return result;
}

void SaveOperatorTable(const OperatorTable& table, const std::filesystem::path& file,
                       OriginalFile original, FileCalls& calls) {
    const std::string contents = FileContents(table, file);
    TemporaryFile temporary(file, calls);
    temporary.Write(file, contents);
    if (original == OriginalFile::KeepAsBackup) {
        KeepBackup(file, calls);
    }
    temporary.Replace(file);
    SyncFolder(file, calls);
}

std::filesystem::path BackupPath(const std::filesystem::path& file) {
    return file.string() + ".bak";
}

FunctionFile::FunctionFile(std::filesystem::path file, FileCalls& calls)
    : file_(std::move(file)), calls_(calls) {}

LoadResult FunctionFile::Load(OperatorTable& table) {
    LoadResult result = LoadOperatorTable(table, file_, calls_);
    keepOriginal_ = result.KeepOriginal;
    return result;
}

void FunctionFile::Save(const OperatorTable& table) {
    SaveOperatorTable(table, file_,
                      keepOriginal_ ? OriginalFile::KeepAsBackup : OriginalFile::Replace, calls_);
    keepOriginal_ = false;
}

}  // namespace tsifrant
