// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace tsifrant {

// Each method passes its arguments to one POSIX call and returns the result unchanged, with errno
// left for the caller. Nothing is retried or completed here: a short count or EINTR reaches the
// caller, and ReadRecord, for one, loops until its record is full.
int PosixFileCalls::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

int PosixFileCalls::Status(int fd, struct stat& status) {
    return ::fstat(fd, &status);
}

ssize_t PosixFileCalls::Read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixFileCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixFileCalls::Sync(int fd) {
    return ::fsync(fd);
}

int PosixFileCalls::Close(int fd) {
    return ::close(fd);
}

int PosixFileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int PosixFileCalls::Link(const char* existing, const char* added) {
    return ::link(existing, added);
}

int PosixFileCalls::ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int PosixFileCalls::ChangeOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group);
}

off_t PosixFileCalls::Seek(int fd, off_t offset) {
    return ::lseek(fd, offset, SEEK_SET);
}

int PosixFileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

// Built at the first call and kept until the program ends, so a FunctionFile can hold the
// reference for as long as it lives.
FileCalls& SystemFileCalls() {
    static PosixFileCalls calls;
    return calls;
}

}  // namespace tsifrant
