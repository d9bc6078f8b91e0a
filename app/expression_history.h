// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tsifrant {

// The expressions solved before, newest first, for walking with Up and Down in the expression
// field. Each expression is kept once; the text being typed when the walk starts comes back
// after the newest.
class ExpressionHistory {
  public:
    static constexpr std::size_t Capacity = 500;

    // Replaces the whole history by lines kept oldest first (as the history file holds them).
    void Replace(const std::vector<std::string>& oldestFirst);
    // The expressions, oldest first.
    std::vector<std::string> OldestFirst() const;
    std::size_t Size() const { return newestFirst_.size(); }

    // Records a solved expression as the newest and ends any walk. Empty texts and texts with a
    // line break are not kept; an expression already kept moves to the front.
    void Add(const std::string& expression);

    // One step towards older expressions. The first step keeps `typed`, the field's text, to be
    // given back by Newer after the newest. Nothing when there is no older expression.
    std::optional<std::string> Older(const std::string& typed);
    // One step towards newer expressions, then the kept typed text. Nothing when no walk runs.
    std::optional<std::string> Newer();

  private:
    std::deque<std::string> newestFirst_;
    std::optional<std::size_t> shown_;  // the walk's place in newestFirst_
    std::string typed_;
};

}  // namespace tsifrant
