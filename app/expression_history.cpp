// SPDX-License-Identifier: GPL-3.0-or-later
#include "expression_history.h"

#include <algorithm>

namespace tsifrant {

namespace {

bool Keepable(const std::string& expression) {
    return !expression.empty() && expression.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

void ExpressionHistory::Replace(const std::vector<std::string>& oldestFirst) {
    newestFirst_.clear();
    shown_.reset();
    for (const std::string& expression : oldestFirst) {
        Add(expression);
    }
}

std::vector<std::string> ExpressionHistory::OldestFirst() const {
    return {newestFirst_.rbegin(), newestFirst_.rend()};
}

void ExpressionHistory::Add(const std::string& expression) {
    shown_.reset();
    if (!Keepable(expression)) {
        return;
    }
    const auto kept = std::find(newestFirst_.begin(), newestFirst_.end(), expression);
    if (kept != newestFirst_.end()) {
        newestFirst_.erase(kept);
    }
    newestFirst_.push_front(expression);
    if (newestFirst_.size() > Capacity) {
        newestFirst_.pop_back();
    }
}

std::optional<std::string> ExpressionHistory::Older(const std::string& typed) {
    const std::size_t next = shown_ ? *shown_ + 1 : 0;
    if (next >= newestFirst_.size()) {
        return std::nullopt;
    }
    if (!shown_) {
        typed_ = typed;
    }
    shown_ = next;
    return newestFirst_[next];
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
    return newestFirst_[*shown_];
}

}  // namespace tsifrant
