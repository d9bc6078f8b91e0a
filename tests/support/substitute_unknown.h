// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "number_text.h"
#include "substitution.h"

namespace tsifrant {

// Replaces every "#" by the value's number text in brackets, as a plotted or scanned formula
// is written for the engine.
inline std::string SubstituteUnknown(std::string_view formula, long double x) {
    return ReplaceUnknown(formula, BracketedNumberText(x));
}

}  // namespace tsifrant
