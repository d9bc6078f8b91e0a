// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace tsifrant {

// The system calls by which the function file is read and written. Each behaves as its POSIX
// namesake: -1 and errno on failure. Tests replace single calls to make them fail.
class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual int Status(int fd, struct stat& status) = 0;
    virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
    virtual int Sync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Link(const char* existing, const char* added) = 0;
    virtual int Unlink(const char* path) = 0;
    virtual int ChangeMode(int fd, mode_t mode) = 0;                // fchmod
    virtual int ChangeOwner(int fd, uid_t owner, gid_t group) = 0;  // fchown
    virtual off_t Seek(int fd, off_t offset) = 0;                   // lseek from the start
};

// The calls themselves.
class PosixFileCalls : public FileCalls {
  public:
    int Open(const char* path, int flags, mode_t mode) override;
    int Status(int fd, struct stat& status) override;
    ssize_t Read(int fd, void* buffer, std::size_t size) override;
    ssize_t Write(int fd, const void* data, std::size_t size) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const char* from, const char* to) override;
    int Link(const char* existing, const char* added) override;
    int Unlink(const char* path) override;
    int ChangeMode(int fd, mode_t mode) override;
    int ChangeOwner(int fd, uid_t owner, gid_t group) override;
    off_t Seek(int fd, off_t offset) override;
};

// A shared PosixFileCalls; it holds no state.
FileCalls& SystemFileCalls();

}  // namespace tsifrant
