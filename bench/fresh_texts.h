// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "number_text.h"
#include "substitute_unknown.h"
#include "substitution.h"

namespace tsifrant::bench {

// The n-th of 1024 different 15-digit values.
inline long double FreshValue(std::size_t n) {
    return 1.25L + n * 0.000123456789012L;
}

// The formula with 1024 different 15-digit values put in for "#", with the given decimal
// separator (the engine reads a comma, other parsers a point).
inline std::vector<std::string> FreshTexts(const char* formula, char separator) {
    std::vector<std::string> texts;
    for (std::size_t n = 0; n < 1024; ++n) {
        std::string text = SubstituteUnknown(formula, FreshValue(n));
        for (char& c : text) {
            if (c == ',') {
                c = separator;
            }
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace tsifrant::bench
