// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tsifrant {

// Whether the text holds a number that no rule can read as written: a digit, comma or exponent
// letter right after ")" («(2)3», «sin(30)5», «(2),5»), which the splicing would glue to the
// bracket's value, or an exponent letter after a digit or comma with no digits of its own
// («2e», «2e+», «1e*2»). A letter that begins a name («2exp(1)») is no exponent.
bool HasGluedNumber(std::string_view text);

}  // namespace tsifrant
