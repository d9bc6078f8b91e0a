// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression_history.h"

#include <algorithm>

namespace tsifrant {

namespace {

// Holds solved expressions newest first, each text once, and walks them by an index that is empty
// while no walk runs. Adding or replacing entries ends the walk, because insertions and removals
// shift the positions the index counts. Merging replays both lists through the same adding step,
// so filtering, repeats and the size limit behave alike.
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
    // One entry went in, so one removal is enough: with 500 kept, a new expression makes 501 and
    // the oldest drops off.
    if (newestFirst_.size() > Capacity) {
        newestFirst_.pop_back();
    }
    return true;
}

std::optional<std::string> ExpressionHistory::Older(const std::string& typed) {
    // At the oldest entry the index stays put, so Newer still steps back from there.
    const std::size_t next = shown_ ? *shown_ + 1 : 0;
    if (next >= newestFirst_.size()) {
        return std::nullopt;
    }
    if (!shown_) {
        typed_ = typed;
    }
    shown_ = next;
    return newestFirst_[next].Expression;
}

std::optional<std::string> ExpressionHistory::Newer() {
    if (!shown_) {
        return std::nullopt;
    }
    if (*shown_ == 0) {
        shown_.reset();
        return typed_;
    }
    --*shown_;
    return newestFirst_[*shown_].Expression;
}

std::vector<HistoryEntry> MergeHistories(const std::vector<HistoryEntry>& theirs,
                                         const std::vector<HistoryEntry>& added) {
    ExpressionHistory merged;
    merged.Replace(theirs);
    for (const HistoryEntry& entry : added) {
        merged.Add(entry);
    }
    return merged.OldestFirst();
}

}  // namespace tsifrant
