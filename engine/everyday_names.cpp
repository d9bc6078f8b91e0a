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
// that text; gives whether any was.
template <class ValueOf>
bool ReplaceNames(std::string_view text, ValueOf valueOf, std::string& result) {
    bool replaced = false;
    std::size_t k = 0;
    while (k < text.size()) {
        if (text.substr(k, GreekPi.size()) == GreekPi) {
            const std::string_view value = valueOf("pi");
            if (!value.empty()) {
                result += value;
                replaced = true;
                k += GreekPi.size();
                continue;
            }
        }
        if (!IsLowerLetter(text[k])) {
            result += text[k++];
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
        result += value.empty() ? name : value;
        replaced = replaced || !value.empty();
        k = end;
    }
    return replaced;
}

}  // namespace

bool PutInConstants(std::string& text) {
    if (text.find_first_of("pe\xcf") == std::string::npos) {
        return false;
    }
    static const std::string Pi = BracketedNumberText(std::numbers::pi_v<long double>);
    static const std::string Euler = BracketedNumberText(std::numbers::e_v<long double>);
    std::string result;
    result.reserve(text.size() + 16);
    const bool replaced = ReplaceNames(
        text,
        [](std::string_view name) {
            return name == "pi"  ? std::string_view(Pi)
                   : name == "e" ? std::string_view(Euler)
                                 : std::string_view();
        },
        result);
    if (replaced) {
        text = std::move(result);
    }
    return replaced;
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
        result);
    return result;
}

}  // namespace tsifrant
