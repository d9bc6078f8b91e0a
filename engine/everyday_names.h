// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tsifrant {

// «pi» and «π» put in as π, and a standalone «e» as Euler's number, each as its number text in
// brackets, so «2*pi» reads as «2*(3,14159265358979)» and «2pi» stays refused as «2(…)» is. A
// name is a whole run of lower-case Latin letters: one followed by "(" stays a call (a user
// function may be named «pi»), and an «e» right after a digit or a comma stays the exponent
// letter («1e5», «2,5e-3»). Gives whether anything was put in.
bool PutInConstants(std::string& text);

// «ans» put in, the same way, as the number text answer in brackets.
std::string WithLastAnswer(std::string_view text, std::string_view answer);

}  // namespace tsifrant
