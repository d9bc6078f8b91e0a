// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tsifrant {

// Stands in place of a number in the text being rewritten where the scanners find none; a
// result never holds it (outcome.h).
inline constexpr std::string_view ErrorMark = "~";
// Stands for the unknown in every formula.
inline constexpr char UnknownMark = '#';

}  // namespace tsifrant
