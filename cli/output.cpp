// SPDX-License-Identifier: GPL-3.0-or-later
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tsifrant::cli {

namespace {

// Text gathers in one string and goes to the descriptor once it reaches 64 KiB, or at each line
// end in line mode. WriteOut keeps the first errno and drops everything after it, so callers need
// not check each piece. Finish has to be called last, since there is no destructor that writes
// what is left.
constexpr std::size_t BufferSize = 64 * 1024;
constexpr auto PushInterval = std::chrono::milliseconds(500);

}  // namespace

Output::Output(int descriptor) : descriptor_(descriptor), lineBuffered_(isatty(descriptor) == 1) {
    buffer_.reserve(BufferSize);
}

Output& Output::operator<<(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= BufferSize) {
        Flush();
    }
    return *this;
}

Output& Output::operator<<(char character) {
    buffer_.push_back(character);
    return *this;
}

void Output::EndLine() {
    buffer_.push_back('\n');
    if (lineBuffered_ || buffer_.size() >= BufferSize) {
        Flush();
    }
}

void Output::Push() {
    if (lineBuffered_) {
        Flush();
    }
}

void Output::Flush() {
    WriteOut(buffer_);
    buffer_.clear();
    lastWrite_ = std::chrono::steady_clock::now();
}

void Output::PushWhenDue() {
    if (!buffer_.empty() && std::chrono::steady_clock::now() - lastWrite_ >= PushInterval) {
        Flush();
    }
}

void Output::WriteOut(std::string_view bytes) {
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno != EINTR) {
                error_ = errno;
            }
            // After EINTR error_ is still 0, so the same bytes are tried again; after another
            // errno the loop's condition ends it.
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string Output::Finish() {
    Flush();
    return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

}  // namespace tsifrant::cli
