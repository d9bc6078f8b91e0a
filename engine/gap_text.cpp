// SPDX-License-Identifier: GPL-3.0-or-later
#include "gap_text.h"

#include <cstring>

namespace tsifrant {

GapText::GapText(std::string_view text) {
    Append(text);
}

// Needs size <= Size(). Only the characters between the old and new gap positions are copied, and
// the gap keeps its width.
void GapText::MoveGap(std::size_t size) {
    if (size < left_) {
        const std::size_t count = left_ - size;
        right_ -= count;
        // The ranges overlap when the gap is narrower than count: with left_ 10, right_ 15 and
        // size 4, [4, 10) goes to [9, 15).
        std::memmove(data_ + right_, data_ + size, count);
        left_ = size;
    } else if (size > left_) {
        const std::size_t count = size - left_;
        std::memmove(data_ + left_, data_ + right_, count);
        right_ += count;
        left_ = size;
    }
}

void GapText::Append(std::string_view piece) {
    if (piece.empty()) {
        return;
    }
    if (right_ - left_ < piece.size()) {
        // Twice the room needed, so that growing costs a constant per character on average.
        const std::size_t rightSize = capacity_ - right_;
        // A first text of 200 characters outgrows the 192 inline ones and gets 2 * 200 + 64 = 464.
        const std::size_t capacity = 2 * (left_ + piece.size() + rightSize) + 64;
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get(), data_, left_);
        std::memcpy(grown.get() + capacity - rightSize, data_ + right_, rightSize);
        // This frees any earlier heap block, which data_ may still point into, so both parts are
        // copied out first.
        heap_ = std::move(grown);
        data_ = heap_.get();
        capacity_ = capacity;
        right_ = capacity - rightSize;
    }
    std::memcpy(data_ + left_, piece.data(), piece.size());
    left_ += piece.size();
}

}  // namespace tsifrant
