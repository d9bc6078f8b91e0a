// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tsifrant {

// Stands in place of a number or a whole result when the engine detects a fault itself.
inline constexpr std::string_view ErrorMark = "~";
// Stands for the unknown in every formula.
inline constexpr char UnknownMark = '#';
// The idle value of ErrorText.
inline constexpr char IdleErrorText[] = " ";

}  // namespace tsifrant
