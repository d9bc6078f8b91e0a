// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

namespace tsifrant {

namespace {

FileError SaveError(const std::filesystem::path& file, const std::string& step,
                    const std::filesystem::path& stepFile, int error) {
    FileFault fault = MakeFault(FileFault::Action::Save, file.string(), error);
    fault.Step = step;
    fault.StepFile = stepFile.string();
    return FileError(fault);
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

    void Write(const std::filesystem::path& file, std::string_view contents,
               const std::optional<struct stat>& replaced) {
        // Whatever an earlier, interrupted save left under the temporary name goes first, and
        // the file is made anew: a FIFO there would otherwise block the open for good.
        calls_.Unlink(path_.c_str());
        // Made no more open than the file it replaces, then given its exact mode, which the
        // umask may have narrowed; its owner and group where the process may.
        const mode_t mode = replaced ? replaced->st_mode & 0777 : 0666;
        const int fd =
            calls_.Open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            throw SaveError(file, "create", path_, errno);
        }
        created_ = true;
        if (replaced) {
            // Both may be refused (another user's owner): the new file is then the user's own,
            // no more open than the old one.
            if (replaced->st_uid != geteuid() || replaced->st_gid != getegid()) {
                calls_.ChangeOwner(fd, replaced->st_uid, replaced->st_gid);
            }
            calls_.ChangeMode(fd, mode);
        }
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
            throw SaveError(file, failure->first, path_, failure->second);
        }
    }

    void Replace(const std::filesystem::path& file) {
        if (calls_.Rename(path_.c_str(), file.c_str()) != 0) {
            throw SaveError(file, "rename", path_, errno);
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
// a regular file has contents to keep; a copy that fails is removed again. False when the
// backup's name is taken.
bool CopyToBackup(const std::filesystem::path& file, const std::filesystem::path& backup,
                  FileCalls& calls) {
    const auto failed = [&](int error) { return SaveError(file, "keep", backup, error); };
    const int from = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (from < 0) {
        if (errno == ENOENT) {
            return true;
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
        return true;
    }
    const int to = calls.Open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              status.st_mode & 0666);
    if (to < 0) {
        const int error = errno;
        calls.Close(from);
        if (error == EEXIST) {
            return false;
        }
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
    return true;
}

// The identity of the file at the path, not followed through a link; nothing when it cannot be
// opened.
std::optional<FileIdentity> IdentityAt(const std::filesystem::path& file, FileCalls& calls) {
    const int fd =
        calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = IdentityOf(fd, calls);
    calls.Close(fd);
    return identity;
}

// A second name for the old file keeps its contents once the new file has replaced it; where
// the system refuses the name, a copy does. A backup already there is never replaced: it may be
// the only place left of another file that could not be read. The old file takes the first free
// name, unless one of the names is the old file already (an earlier try of this save).
std::filesystem::path KeepBackup(const std::filesystem::path& file, FileCalls& calls) {
    for (int number = 1; number <= MaxBackups; ++number) {
        const std::filesystem::path backup = BackupPath(file, number);
        if (calls.Link(file.c_str(), backup.c_str()) == 0) {
            return backup;
        }
        if (errno == ENOENT) {
            return {};
        }
        if (errno == EEXIST) {
            const std::optional<FileIdentity> kept = IdentityAt(backup, calls);
            if (kept && kept == IdentityAt(file, calls)) {
                return backup;
            }
            continue;
        }
        if (!LinkRefused(errno)) {
            throw SaveError(file, "keep", backup, errno);
        }
        if (CopyToBackup(file, backup, calls)) {
            return backup;
        }
    }
    throw SaveError(file, "keep", BackupPath(file, MaxBackups), EEXIST);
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

// The whole contents of an open regular file, up to the limit.
void ReadOpenFile(const std::filesystem::path& file, int fd, std::size_t limit, FileCalls& calls,
                  FileContents& result) {
    result.Fault = NotReadableFault(file, fd, calls);
    if (result.Fault) {
        return;
    }
    std::string chunk(1 << 16, '\0');
    for (;;) {
        const ssize_t count = calls.Read(fd, chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            result.Fault = ReadFault(file, FileFault::Action::Read, errno);
            return;
        }
        if (count == 0) {
            return;
        }
        if (result.Bytes.size() + static_cast<std::size_t>(count) > limit) {
            result.Fault = ReadFault(file, FileFault::Action::Read, EFBIG);
            result.TooLarge = true;
            return;
        }
        result.Bytes.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

// The status of the regular file at the path, not followed through a link; nothing when there is
// none.
std::optional<struct stat> RegularFileStatus(const std::filesystem::path& file, FileCalls& calls) {
    const int fd =
        calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat status {};
    const bool regular = calls.Status(fd, status) == 0 && S_ISREG(status.st_mode);
    calls.Close(fd);
    return regular ? std::optional(status) : std::nullopt;
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& file, int number) {
    return file.string() + ".bak" + (number > 1 ? "." + std::to_string(number) : "");
}

std::optional<FileIdentity> IdentityOf(int fd, FileCalls& calls) {
    struct stat status {};
    if (calls.Status(fd, status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{.Device = status.st_dev, .Inode = status.st_ino};
}

std::filesystem::path ReplaceFile(const std::filesystem::path& file, std::string_view contents,
                                  OriginalFile original, FileCalls& calls) {
    TemporaryFile temporary(file, calls);
    temporary.Write(file, contents, RegularFileStatus(file, calls));
    std::filesystem::path backup;
    if (original == OriginalFile::KeepAsBackup) {
        backup = KeepBackup(file, calls);
    }
    temporary.Replace(file);
    SyncFolder(file, calls);
    return backup;
}

std::filesystem::path WriteBackup(const std::filesystem::path& file, std::string_view contents,
                                  FileCalls& calls) {
    for (int number = 1; number <= MaxBackups; ++number) {
        const std::filesystem::path backup = BackupPath(file, number);
        const int fd =
            calls.Open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            throw SaveError(file, "keep", backup, errno);
        }
        int error = 0;
        if (!WriteAll(fd, calls, contents) || calls.Sync(fd) != 0) {
            error = errno;
        }
        if (calls.Close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            calls.Unlink(backup.c_str());
            throw SaveError(file, "keep", backup, error);
        }
        return backup;
    }
    throw SaveError(file, "keep", BackupPath(file, MaxBackups), EEXIST);
}

FileContents ReadSmallFile(const std::filesystem::path& file, std::size_t limit, FileCalls& calls) {
    FileContents result;
    const int fd = OpenToRead(file, calls, result.Missing, result.Fault);
    if (fd < 0) {
        return result;
    }
    ReadOpenFile(file, fd, limit, calls, result);
    if (!result.Fault) {
        result.Identity = IdentityOf(fd, calls);
    }
    calls.Close(fd);
    if (result.Fault) {
        result.Bytes.clear();
    }
    return result;
}

FileContents ReadFileEnd(const std::filesystem::path& file, std::size_t limit, FileCalls& calls) {
    FileContents result;
    const int fd = OpenToRead(file, calls, result.Missing, result.Fault);
    if (fd < 0) {
        return result;
    }
    struct stat status {};
    bool skipped = false;
    // Only a regular file is sought in; anything else is refused by the read below.
    if (calls.Status(fd, status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::size_t>(status.st_size) > limit) {
        skipped = calls.Seek(fd, status.st_size - static_cast<off_t>(limit)) >= 0;
    }
    ReadOpenFile(file, fd, limit, calls, result);
    if (!result.Fault) {
        result.Identity = IdentityOf(fd, calls);
        result.TooLarge = skipped;
    }
    calls.Close(fd);
    if (result.Fault) {
        result.Bytes.clear();
    }
    return result;
}

FileFault ReadFault(const std::filesystem::path& file, FileFault::Action doing, int error,
                    FileFault::Reason why) {
    return MakeFault(doing, file.string(), error, why);
}

int OpenToRead(const std::filesystem::path& file, FileCalls& calls, bool& missing,
               std::optional<FileFault>& fault) {
    const int fd = calls.Open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno == ENOENT) {
            missing = true;
        } else {
            fault = ReadFault(file, FileFault::Action::Open, errno);
        }
    }
    return fd;
}

std::optional<FileFault> NotReadableFault(const std::filesystem::path& file, int fd,
                                          FileCalls& calls) {
    struct stat status {};
    if (calls.Status(fd, status) != 0) {
        return ReadFault(file, FileFault::Action::Read, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return ReadFault(file, FileFault::Action::Open, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return ReadFault(file, FileFault::Action::Open, 0, FileFault::Reason::NotRegularFile);
    }
    return std::nullopt;
}

}  // namespace tsifrant
