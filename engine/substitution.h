// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tsifrant {

// Replaces every "#" of formula by replacement, searching again from the start each time.
// The replacement must not hold "#".
std::string ReplaceUnknown(std::string_view formula, std::string_view replacement);

// The text as the engine reads what was typed: every blank removed and every point turned
// into a comma.
std::string NormalizeExpressionText(std::string_view text);

}  // namespace tsifrant
