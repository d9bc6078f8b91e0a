// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tsifrant {

// One solved expression with the answer it gave and when: the time as ISO 8601 local time with
// its offset ("2025-03-01T14:05:09+03:00"). Both are empty for lines kept before answers were.
struct HistoryEntry {
    std::string Expression;
    std::string Answer;
    std::string Time;

    bool operator==(const HistoryEntry&) const = default;
};

// The expressions solved before, newest first, for walking with Up and Down in the expression
// field and for the history list. Each expression is kept once, with its latest answer; the
// text being typed when the walk starts comes back after the newest, and an edit of a shown
// expression starts the walk again from the newest, keeping the edited text, as shells do.
class ExpressionHistory {
  public:
    static constexpr std::size_t Capacity = 500;

    // Replaces the whole history by entries kept oldest first (as the history file holds them).
    void Replace(const std::vector<HistoryEntry>& oldestFirst);
    // The entries, oldest first.
    std::vector<HistoryEntry> OldestFirst() const;
    // The entries, newest first.
    const std::deque<HistoryEntry>& NewestFirst() const { return newestFirst_; }
    std::size_t Size() const { return newestFirst_.size(); }

    // Records a solved expression as the newest and ends any walk. Empty texts and texts with a
    // line break are not kept; an expression already kept moves to the front with its new
    // answer. Returns whether the entry was kept.
    bool Add(const HistoryEntry& entry);

    // One step towards older expressions from `field`, the field's text. The first step keeps
    // that text, to be given back by Newer after the newest, and passes over a newest entry
    // equal to it (the expression just solved). Nothing when there is no older expression.
    std::optional<std::string> Older(const std::string& field);
    // One step towards newer expressions, then the kept typed text. Nothing when no walk runs or
    // `field` is no longer the expression the walk showed.
    std::optional<std::string> Newer(const std::string& field);

  private:
    // Ends the walk when the field no longer shows what it gave.
    void ForgetWalkIfEdited(const std::string& field);

    std::deque<HistoryEntry> newestFirst_;
    std::optional<std::size_t> shown_;  // the walk's place in newestFirst_
    std::size_t first_ = 0;             // where the walk started; Newer gives back typed_ there
    std::string typed_;
};

// The entries of two histories, oldest first: `theirs` as another window left the file, with
// `added` (this window's solves since its last save, oldest first) applied on top as the
// newest, each expression once, at most Capacity.
std::vector<HistoryEntry> MergeHistories(const std::vector<HistoryEntry>& theirs,
                                         const std::vector<HistoryEntry>& added);

}  // namespace tsifrant
