// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tsifrant {

// The most characters the expression field takes.
inline constexpr std::size_t FieldLimit = 32767;

inline std::string Repeat(std::string_view piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t k = 0; k < count; ++k) {
        text += piece;
    }
    return text;
}

// «1+0+0…» of the given length, which must be odd: a value of 1 that fills up a text.
inline std::string OneFilledTo(std::size_t length) {
    return "1" + Repeat("+0", length / 2);
}

// count openings around a core filled so that the whole text is exactly FieldLimit long.
inline std::string Nested(std::string_view opening, std::string_view closing, std::size_t count) {
    const std::size_t shell = count * (opening.size() + closing.size());
    return Repeat(opening, count) + OneFilledTo(FieldLimit - shell) + Repeat(closing, count);
}

}  // namespace tsifrant
