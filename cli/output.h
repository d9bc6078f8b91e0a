// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tsifrant::cli {

// A command's standard output. Gathered into large writes when it goes to a file or a pipe;
// written line by line when it is a terminal or the user asks for it (a coprocess waits for
// each answer). The first failed write is kept and everything after it is dropped, so that the
// command can end with the system's reason.
class Output {
  public:
    explicit Output(int descriptor);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void SetLineBuffered() { lineBuffered_ = true; }

    Output& operator<<(std::string_view text);
    Output& operator<<(char character);
    // Ends a line; in line mode the line is written at once.
    void EndLine();
    // In line mode, writes what is gathered at once, also the start of an unfinished line.
    void Push();
    void Flush();
    // Writes what is gathered once the last write is a moment old, so that results that come
    // slowly reach a pipe or a file as they come.
    void PushWhenDue();
    // True once a write has failed.
    bool Failed() const { return error_ != 0; }

    // Writes what is left. The system's message for the first failed write, empty when
    // everything was written.
    std::string Finish();

    // How far the command's csv or json document has come, so that an ending that cuts the
    // command short can still close it.
    struct DocumentMark {
        bool Begun = false;
        bool HasRecords = false;
        bool Ended = false;
    };
    DocumentMark& Document() { return document_; }

  private:
    void WriteOut(std::string_view bytes);

    int descriptor_;
    bool lineBuffered_;
    std::string buffer_;
    int error_ = 0;
    std::chrono::steady_clock::time_point lastWrite_ = std::chrono::steady_clock::now();
    DocumentMark document_;
};

}  // namespace tsifrant::cli
