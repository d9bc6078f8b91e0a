// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace tsifrant {

// A text held as a left and a right part with free room between them. The evaluation rewrites
// a text where it is working, step after step; with the gap kept there, a step costs only the
// characters it reads and writes, not the length of the text after it. Short texts live in the
// object itself.
class GapText {
  public:
    explicit GapText(std::string_view text);
    GapText(const GapText&) = delete;
    GapText& operator=(const GapText&) = delete;

    // Both parts stay valid until the next change.
    std::string_view Left() const { return {data_, left_}; }
    std::string_view Right() const { return {data_ + right_, capacity_ - right_}; }
    std::size_t Size() const { return left_ + capacity_ - right_; }
    // The character at a 1-based position of the whole text.
    char At(std::size_t k) const {
        return k <= left_ ? data_[k - 1] : data_[right_ + k - 1 - left_];
    }

    // Moves the gap so that the left part holds the first size characters.
    void MoveGap(std::size_t size);
    // Keeps the first size characters of the left part (size <= Left().size()).
    void KeepLeft(std::size_t size) { left_ = size; }
    // Adds piece, which must not view this text, to the end of the left part.
    void Append(std::string_view piece);
    // Removes the first count characters of the right part.
    void DropRight(std::size_t count) { right_ += count; }
    // The whole text in one piece, with the gap moved to its end.
    std::string_view Whole() {
        MoveGap(Size());
        return Left();
    }

  private:
    static constexpr std::size_t InlineCapacity = 192;

    char inline_[InlineCapacity];
    std::unique_ptr<char[]> heap_;
    char* data_ = inline_;
    std::size_t capacity_ = InlineCapacity;
    std::size_t left_ = 0;                // the left part is data_[0, left_)
    std::size_t right_ = InlineCapacity;  // the right part is data_[right_, capacity_)
};

}  // namespace tsifrant
