// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tsifrant::fuzz {

// A broken property is a finding: say which one and stop, so that the fuzzer keeps the input.
inline void Require(bool holds, std::string_view property) {
    if (!holds) {
        std::fprintf(stderr, "Property broken: %.*s\n", static_cast<int>(property.size()),
                     property.data());
        std::abort();
    }
}

// Whether the text holds "inf" or "nan" in any case: the engine writes no such number.
inline bool HoldsInfOrNan(std::string_view text) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t k = 0; k + 3 <= text.size(); ++k) {
        const char word[] = {lower(text[k]), lower(text[k + 1]), lower(text[k + 2])};
        const std::string_view found(word, 3);
        if (found == "inf" || found == "nan") {
            return true;
        }
    }
    return false;
}

}  // namespace tsifrant::fuzz
