// SPDX-License-Identifier: GPL-3.0-or-later
#include "answer.h"

#include <array>
#include <cmath>
#include <optional>

#include "faults.h"
#include "number_text.h"
#include "power.h"
#include "rounding.h"

namespace tsifrant {
namespace {

// Turns an engine outcome into the text to display. A refusal yields its message. A value is
// narrowed to a double, and if its fractional part is long and the context asks for it, a search
// through roots and fractions follows; without a match the engine's own text is returned.
constexpr int MaxRadicand = 80;
constexpr int MaxMultiplier = 20;
constexpr int MaxDenominator = 80;
constexpr long double MatchScale = 1e13L;

// A multiplier of 1 is dropped before a radical but kept for radicand 1: (2, 3, 4) gives
// "3sqr(2)/4", (1, 1, 3) gives "1/3".
std::string FormOf(int radicand, int multiplier, int denominator) {
    std::string form;
    if (radicand == 1) {
        form = std::to_string(multiplier);
    } else {
        if (multiplier != 1) {
            form = std::to_string(multiplier);
        }
        form += "sqr(" + std::to_string(radicand) + ")";
    }
    if (denominator != 1) {
        form += "/" + std::to_string(denominator);
    }
    return form;
}

// The first j·√i / k, in the order i, j, k with k fastest, that equals v to 13 decimals.
std::optional<std::string> FindForm(double v) {
    std::int64_t target = 0;
    try {
        target = RoundToInteger(v * MatchScale);
    } catch (const ArithmeticFault&) {
        // A number this large has no such form to show; it is shown unchanged.
        return std::nullopt;
    }
    for (int i = 1; i <= MaxRadicand; ++i) {
        const long double root = PowerOf(i, 0.5L);
        for (int j = 1; j <= MaxMultiplier; ++j) {
            for (int k = 1; k <= MaxDenominator; ++k) {
                // Narrowed as v was, so both sides carry the same rounding to double before they
                // are scaled and compared.
                const double c = NarrowToDouble(root * j / k);
                if (RoundToInteger(c * MatchScale) == target) {
                    return FormOf(i, j, k);
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::string PresentAnswer(const EngineContext& context, const Outcome& outcome) {
    if (outcome.IsRefused()) {
        return std::string(outcome.Message());
    }
    const std::string& result = outcome.Text();
    const double v = NarrowToDouble(ReadNumber(result));
    // Cutting off the whole part first keeps a long integer such as 123456789012 from passing for
    // a long fraction.
    const std::string fraction = ToNumberText(v - std::trunc(v));
    if (fraction.size() > 10 && context.IrrationalProcessing) {
        if (auto form = FindForm(v)) {
            return *form;
        }
    }
    return result;
}

}  // namespace tsifrant
