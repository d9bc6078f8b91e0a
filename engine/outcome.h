// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "refusals.h"

namespace tsifrant {

// What an evaluation gave: the value's number text, or the refusal that ended it with its
// message. The engine's faults, ConversionError and ArithmeticFault, are thrown instead.
class Outcome {
  public:
    static Outcome Value(std::string text) {
        Outcome outcome;
        outcome.text_ = std::move(text);
        return outcome;
    }
    // `detail`, when given, is shown in place of the refusal's own text: a user function's
    // range says which arguments it takes («f: аргумент от -10 до 10»).
    static Outcome Refused(Refusal refusal, std::string detail = {}) {
        Outcome outcome;
        outcome.refusal_ = refusal;
        outcome.detail_ = std::move(detail);
        return outcome;
    }

    bool IsRefused() const { return refusal_.has_value(); }
    // The value's number text, possibly with a leading "+"; empty for a refusal.
    const std::string& Text() const& { return text_; }
    std::string Text() && { return std::move(text_); }
    // What was refused; only for a refused outcome.
    Refusal Reason() const { return *refusal_; }
    // What the refusal says beyond its own text; mostly empty.
    const std::string& Detail() const { return detail_; }
    // The text the answer field shows for the refusal; empty for a value.
    std::string_view Message() const {
        if (!refusal_) {
            return "";
        }
        return detail_.empty() ? RefusalText(*refusal_) : std::string_view(detail_);
    }

    bool operator==(const Outcome&) const = default;

  private:
    Outcome() = default;

    std::string text_;
    std::string detail_;
    std::optional<Refusal> refusal_;
};

}  // namespace tsifrant
