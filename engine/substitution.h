// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tsifrant {

// Replaces every "#" of formula by replacement, in one pass from the start to the end; the
// replacement's own characters are not searched again.
std::string ReplaceUnknown(std::string_view formula, std::string_view replacement);

// The text as the engine reads what was typed: every blank removed and every point turned
// into a comma.
std::string NormalizeExpressionText(std::string_view text);

}  // namespace tsifrant
