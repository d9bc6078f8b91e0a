// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_file_calls.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

namespace tsifrant::fuzz {

namespace {

// Serves file calls from a map of path to contents, reporting failures as the system calls do,
// with -1 and errno. Open hands out a number tied to a path and a position, and the calls that
// take a number look it up through Find first. Contents are fetched from Files by path at each
// call, so descriptors on one path see each other's writes but keep their own positions.
int Fail(int error) {
    errno = error;
    return -1;
}

}  // namespace

// The pointer leads into the map's own node, so it stays valid while other descriptors open, until
// this one is closed.
MemoryFileCalls::Descriptor* MemoryFileCalls::Find(int fd) {
    const auto found = open_.find(fd);
    return found == open_.end() ? nullptr : &found->second;
}

int MemoryFileCalls::Open(const char* path, int flags, mode_t) {
    if ((flags & O_DIRECTORY) != 0) {
        // The empty path marks a folder: Status reports it as one, and Read, Write and Seek refuse
        // it. Files is not consulted, so any folder name opens.
        open_[next_] = Descriptor{};
        return next_++;
    }
    auto file = Files.find(path);
    if (file == Files.end()) {
        if ((flags & O_CREAT) == 0) {
            return Fail(ENOENT);
        }
        file = Files.emplace(path, std::string()).first;
    }
    if ((flags & O_TRUNC) != 0) {
        file->second.clear();
    }
    open_[next_] = Descriptor{path, 0};
    return next_++;
}

int MemoryFileCalls::Status(int fd, struct stat& status) {
    const Descriptor* descriptor = Find(fd);
    if (descriptor == nullptr) {
        return Fail(EBADF);
    }
    status = {};
    status.st_mode = descriptor->path.empty() ? S_IFDIR | 0755 : S_IFREG | 0644;
    status.st_size =
        descriptor->path.empty() ? 0 : static_cast<off_t>(Files[descriptor->path].size());
    // Each path stands for a file of its own, as a save tells files apart.
    status.st_ino = static_cast<ino_t>(std::hash<std::string>{}(descriptor->path) | 1);
    return 0;
}

ssize_t MemoryFileCalls::Read(int fd, void* buffer, std::size_t size) {
    Descriptor* descriptor = Find(fd);
    if (descriptor == nullptr || descriptor->path.empty()) {
        return Fail(EBADF);
    }
    const std::string& contents = Files[descriptor->path];
    // The inner minimum keeps the unsigned subtraction from wrapping when the position is past the
    // end. With 10 bytes, position 8 and size 5, count is 2; the next read gives 0, the end of the
    // file.
    const std::size_t count =
        std::min(size, contents.size() - std::min(descriptor->position, contents.size()));
    std::memcpy(buffer, contents.data() + descriptor->position, count);
    descriptor->position += count;
    return static_cast<ssize_t>(count);
}

ssize_t MemoryFileCalls::Write(int fd, const void* data, std::size_t size) {
    Descriptor* descriptor = Find(fd);
    if (descriptor == nullptr || descriptor->path.empty()) {
        return Fail(EBADF);
    }
    std::string& contents = Files[descriptor->path];
    // Growing comes first because replace throws if the position is past the end. Writing 3 bytes
    // at position 3 of a 4-byte file makes it 6 long; a gap left by Seek fills with zero bytes.
    contents.resize(std::max(contents.size(), descriptor->position + size));
    contents.replace(descriptor->position, size, static_cast<const char*>(data), size);
    descriptor->position += size;
    return static_cast<ssize_t>(size);
}

int MemoryFileCalls::Sync(int fd) {
    return Find(fd) == nullptr ? Fail(EBADF) : 0;
}

int MemoryFileCalls::Close(int fd) {
    return open_.erase(fd) == 0 ? Fail(EBADF) : 0;
}

int MemoryFileCalls::Rename(const char* from, const char* to) {
    const auto source = Files.find(from);
    if (source == Files.end()) {
        return Fail(ENOENT);
    }
    std::string contents = std::move(source->second);
    Files.erase(source);
    // Replaces any file already at the target, whereas Link refuses one with EEXIST.
    Files[to] = std::move(contents);
    return 0;
}

int MemoryFileCalls::Link(const char* existing, const char* added) {
    const auto source = Files.find(existing);
    if (source == Files.end()) {
        return Fail(ENOENT);
    }
    if (Files.contains(added)) {
        return Fail(EEXIST);
    }
    // A copy stands in for a second name: nothing writes to a file after it was linked.
    Files[added] = source->second;
    return 0;
}

int MemoryFileCalls::ChangeMode(int fd, mode_t) {
    // The mode is not kept: Status reports 0644 for every file.
    return Find(fd) == nullptr ? Fail(EBADF) : 0;
}

int MemoryFileCalls::ChangeOwner(int fd, uid_t, gid_t) {
    return Find(fd) == nullptr ? Fail(EBADF) : 0;
}

off_t MemoryFileCalls::Seek(int fd, off_t offset) {
    Descriptor* descriptor = Find(fd);
    if (descriptor == nullptr || descriptor->path.empty() || offset < 0) {
        return Fail(EBADF);
    }
    descriptor->position = static_cast<std::size_t>(offset);
    return offset;
}

int MemoryFileCalls::Unlink(const char* path) {
    return Files.erase(path) == 0 ? Fail(ENOENT) : 0;
}

}  // namespace tsifrant::fuzz
