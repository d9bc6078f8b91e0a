// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tsifrant::bench {

// Twelve formulas of the kind users plot, in the engine's words and in the reference
// parser's (point for comma, its names for the same functions).
struct GraphFormula {
    const char* ours;
    const char* reference;
};
inline constexpr std::array<GraphFormula, 12> TwelveGraphs = {{
    {"#^2/20-40", "#^2/20-40"},
    {"50*sin(#)", "50*sin(#)"},
    {"#", "#"},
    {"100/#", "100/#"},
    {"abs(#)-30", "abs(#)-30"},
    {"sqr(abs(#))*5", "sqrt(abs(#))*5"},
    {"(#+1)*(#-1)/50", "(#+1)*(#-1)/50"},
    {"cos(#/10)*40", "cos(#/10)*40"},
    {"exp(#/40)", "exp(#/40)"},
    {"lns(abs(#)+1)*10", "ln(abs(#)+1)*10"},
    {"#^3/5000", "#^3/5000"},
    {"(#-10)^2/10-20", "(#-10)^2/10-20"},
}};

}  // namespace tsifrant::bench
