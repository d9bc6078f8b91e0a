// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression_history.h"

#include <algorithm>

namespace tsifrant {

namespace {

// Solved expressions sit in a deque with the newest at index 0, and a walk through them is an
// index into it. Replace and MergeHistories both fill the deque through Add, so loaded and merged
// entries obey the same rules on line breaks, duplicates and Capacity. Adding shifts the indices,
// so Add and Replace end the walk. Older and Newer first check that the field still matches the
// walk's entry.
bool Keepable(const HistoryEntry& entry) {
    const auto oneLine = [](const std::string& text) {
        return text.find_first_of("\r\n") == std::string::npos;
    };
    return !entry.Expression.empty() && oneLine(entry.Expression) && oneLine(entry.Answer) &&
           oneLine(entry.Time);
}

}  // namespace

void ExpressionHistory::Replace(const std::vector<HistoryEntry>& oldestFirst) {
    newestFirst_.clear();
    shown_.reset();
    // Of two entries with the same expression the later one stays, and beyond Capacity the oldest
    // drop out.
    for (const HistoryEntry& entry : oldestFirst) {
        Add(entry);
    }
}

std::vector<HistoryEntry> ExpressionHistory::OldestFirst() const {
    return {newestFirst_.rbegin(), newestFirst_.rend()};
}

bool ExpressionHistory::Add(const HistoryEntry& entry) {
    shown_.reset();
    if (!Keepable(entry)) {
        return false;
    }
    const auto kept =
        std::find_if(newestFirst_.begin(), newestFirst_.end(),
                     [&](const HistoryEntry& old) { return old.Expression == entry.Expression; });
    if (kept != newestFirst_.end()) {
        newestFirst_.erase(kept);
    }
    newestFirst_.push_front(entry);
    if (newestFirst_.size() > Capacity) {
        newestFirst_.pop_back();
    }
    return true;
}

void ExpressionHistory::ForgetWalkIfEdited(const std::string& field) {
    // The index is still valid here, since whatever changes the deque resets shown_ first.
    if (shown_ && newestFirst_[*shown_].Expression != field) {
        shown_.reset();
    }
}

std::optional<std::string> ExpressionHistory::Older(const std::string& field) {
    ForgetWalkIfEdited(field);
    std::size_t next = 0;
    if (shown_) {
        next = *shown_ + 1;
    } else if (!newestFirst_.empty() && newestFirst_.front().Expression == field) {
        // With "2+2" just solved over "1+1", the first step from "2+2" gives "1+1".
        next = 1;
    }
    // At the oldest entry the walk stays where it is, so Newer still works.
    if (next >= newestFirst_.size()) {
        return std::nullopt;
    }
    if (!shown_) {
        typed_ = field;
        first_ = next;
    }
    shown_ = next;
    return newestFirst_[next].Expression;
}

std::optional<std::string> ExpressionHistory::Newer(const std::string& field) {
    ForgetWalkIfEdited(field);
    if (!shown_) {
        return std::nullopt;
    }
    if (*shown_ == first_) {
        shown_.reset();
        return typed_;
    }
    // Here shown_ is above first_, so it cannot pass below zero.
    --*shown_;
    return newestFirst_[*shown_].Expression;
}

std::vector<HistoryEntry> MergeHistories(const std::vector<HistoryEntry>& theirs,
                                         const std::vector<HistoryEntry>& added) {
    ExpressionHistory merged;
    merged.Replace(theirs);
    // For an expression in both histories, the answer from added wins.
    for (const HistoryEntry& entry : added) {
        merged.Add(entry);
    }
    return merged.OldestFirst();
}

}  // namespace tsifrant
