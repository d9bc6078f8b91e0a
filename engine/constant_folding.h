// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tsifrant {

// Whether a formula without "#" always gives the same outcome in one angle mode: it names no
// user function, so nothing but the text itself decides. Every run of letters is a built-in
// name, with no comma before it (a comma joins the name), and no capital letter or "[" opens a
// call.
bool IsConstantFormula(std::string_view text);

}  // namespace tsifrant
