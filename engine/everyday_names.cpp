// SPDX-License-Identifier: GPL-3.0-or-later
#include "everyday_names.h"

#include <numbers>

#include "number_text.h"

namespace tsifrant {
namespace {

constexpr std::string_view GreekPi = "\u03c0";

bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Copies text into result with each standalone name that valueOf gives a text for replaced by
// that text; gives whether any was. Without a result it only tells whether any would be.
template <class ValueOf>
bool ReplaceNames(std::string_view text, ValueOf valueOf, std::string* result) {
    bool replaced = false;
    auto put = [&](std::string_view piece, bool replacing) {
        replaced = replaced || replacing;
        if (result != nullptr) {
            *result += piece;
        }
        return replacing && result == nullptr;
    };
    std::size_t k = 0;
    while (k < text.size()) {
        const char c = text[k];
        if (c == GreekPi[0] && text.compare(k, GreekPi.size(), GreekPi) == 0 &&
            !valueOf("pi").empty()) {
            if (put(valueOf("pi"), true)) {
                return true;
            }
            k += GreekPi.size();
            continue;
        }
        if (!IsLowerLetter(c)) {
            if (result != nullptr) {
                *result += c;
            }
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < text.size() && IsLowerLetter(text[end])) {
            ++end;
        }
        const std::string_view name = text.substr(k, end - k);
        const bool call = end < text.size() && text[end] == '(';
        const bool exponent = name == "e" && k > 0 && (IsDigit(text[k - 1]) || text[k - 1] == ',');
        const std::string_view value = call || exponent ? std::string_view() : valueOf(name);
        if (put(value.empty() ? name : value, !value.empty())) {
            return true;
        }
        k = end;
    }
    return replaced;
}

// A loop of its own: a search for any of three characters costs a call per character.
bool MayHoldConstant(std::string_view text) {
    for (const char c : text) {
        if (c == 'p' || c == 'e' || c == GreekPi[0]) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool PutInConstants(std::string& text) {
    static const std::string Pi = BracketedNumberText(std::numbers::pi_v<long double>);
    static const std::string Euler = BracketedNumberText(std::numbers::e_v<long double>);
    auto valueOf = [](std::string_view name) {
        return name == "pi"  ? std::string_view(Pi)
               : name == "e" ? std::string_view(Euler)
                             : std::string_view();
    };
    // Most texts hold no such name: they are only read, not copied.
    if (!MayHoldConstant(text) || !ReplaceNames(text, valueOf, nullptr)) {
        return false;
    }
    std::string result;
    result.reserve(text.size() + 32);
    ReplaceNames(text, valueOf, &result);
    text = std::move(result);
    return true;
}

std::string WithLastAnswer(std::string_view text, std::string_view answer) {
    const std::string value = "(" + std::string(answer) + ")";
    std::string result;
    result.reserve(text.size() + value.size());
    ReplaceNames(
        text,
        [&](std::string_view name) {
            return name == "ans" ? std::string_view(value) : std::string_view();
        },
        &result);
    return result;
}

}  // namespace tsifrant
