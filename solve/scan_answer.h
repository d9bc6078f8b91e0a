// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "nothing_found.h"

namespace tsifrant {

// The start of an answer, whole pieces up to a number of bytes, and the count of the pieces
// past it: what a memo shows of an answer of any length.
class AnswerHead {
  public:
    explicit AnswerHead(std::size_t limit) : limit_(limit) {}

    void Clear();
    void Add(std::string_view piece);

    const std::string& Text() const { return text_; }
    // The pieces past the limit, not kept.
    std::size_t Left() const { return left_; }

  private:
    std::size_t limit_;
    std::string text_;
    std::size_t left_ = 0;
};

// The line that follows an answer cut at limit bytes with left pieces not shown: that the
// memo shows the answer's start, and how many points (or runs) it leaves out.
std::string CutAnswerNote(SolverScan kind, std::size_t limit, std::size_t left);

}  // namespace tsifrant
