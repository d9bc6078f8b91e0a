// SPDX-License-Identifier: GPL-3.0-or-later
#include "round_ticks.h"

#include <cmath>

#include "number_text.h"

namespace tsifrant::plot {

long double TickStep::Value() const {
    return Mantissa * std::pow(10.0L, Exponent);
}

long double TickStep::MinorValue() const {
    return Value() / (Mantissa == 2 ? 4 : 5);
}

TickStep RoundTickStep(long double span, double length, double minSpacing) {
    const long double least = std::fabs(span) * minSpacing / std::max(length, 1.0);
    int exponent = static_cast<int>(std::floor(std::log10(least)));
    for (;;) {
        for (const int mantissa : {1, 2, 5}) {
            const TickStep step{mantissa, exponent};
            // Powers of ten below one are not exact: a step a rounding short still fits.
            if (step.Value() >= least * (1 - 1e-12L)) {
                return step;
            }
        }
        ++exponent;
    }
}

std::vector<long double> TickValues(long double from, long double to, long double step,
                                    int maxCount) {
    const long double first = std::ceil(from / step);
    const long double last = std::floor(to / step);
    std::vector<long double> ticks;
    if (!(last - first < maxCount)) {
        return ticks;
    }
    // Each tick from its own whole multiple, so that no error builds up along the axis.
    for (long double n = first; n <= last; ++n) {
        ticks.push_back(n * step);
    }
    return ticks;
}

std::string TickLabel(long double value, long double step) {
    if (std::fabs(value) < step * 1e-9L) {
        return "0";
    }
    return ToNumberText(value);
}

}  // namespace tsifrant::plot
