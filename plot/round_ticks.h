// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tsifrant::plot {

// A round step between ticks: Mantissa (1, 2 or 5) × 10^Exponent.
struct TickStep {
    int Mantissa = 1;
    int Exponent = 0;

    long double Value() const;
    // The step of the minor lines between two ticks: a fifth, or a quarter of a 2.
    long double MinorValue() const;
};

// The smallest round step that keeps ticks at least minSpacing apart on an axis of the given
// length that shows span units.
TickStep RoundTickStep(long double span, double length, double minSpacing);

// The multiples of step from from to to, both included; none when there would be more than
// maxCount of them.
std::vector<long double> TickValues(long double from, long double to, long double step,
                                    int maxCount = 4000);

// The tick's label: its value as the program writes numbers (decimal comma); a tick within a
// billionth of a step of zero is "0".
std::string TickLabel(long double value, long double step);

}  // namespace tsifrant::plot
