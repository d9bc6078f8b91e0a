// SPDX-License-Identifier: GPL-3.0-or-later
#include "substitution.h"

#include "marks.h"

namespace tsifrant {

std::string ReplaceUnknown(std::string_view formula, std::string_view replacement) {
    std::string text;
    // Room for eight occurrences; with more, the string simply grows.
    text.reserve(formula.size() + 8 * replacement.size());
    // One pass over formula; the inserted text is not searched again.
    for (const char c : formula) {
        if (c == UnknownMark) {
            text += replacement;
        } else {
            text += c;
        }
    }
    return text;
}

std::string NormalizeExpressionText(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (const char c : text) {
        // Only the space character is dropped, tabs stay: "1.5 + #" becomes "1,5+#".
        if (c != ' ') {
            normalized += c == '.' ? ',' : c;
        }
    }
    return normalized;
}

}  // namespace tsifrant
