// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

#include "file_calls.h"

namespace tsifrant::fuzz {

// The file calls on files held in memory: a fuzz run writes nothing to the disk and every
// run starts from the same empty folder. Folders opened with O_DIRECTORY exist and are empty.
class MemoryFileCalls : public FileCalls {
  public:
    std::map<std::string, std::string> Files;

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

  private:
    struct Descriptor {
        std::string path;  // empty for a folder
        std::size_t position = 0;
    };
    Descriptor* Find(int fd);

    std::map<int, Descriptor> open_;
    int next_ = 3;
};

}  // namespace tsifrant::fuzz
