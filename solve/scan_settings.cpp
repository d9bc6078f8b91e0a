// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_settings.h"

#include <algorithm>
#include <cmath>

#include "faults.h"
#include "number_text.h"
#include "rounding.h"

namespace tsifrant {

namespace {

// 10^n for a whole n by repeated squaring and multiplication.
long double WholePowerOfTen(std::uint64_t n) {
    // For n = 5, binary 101, the loop multiplies 10 and then 10^4 into result and squares past
    // 10^2 unused.
    long double result = 1;
    long double square = 10;
    while (true) {
        if (n % 2 == 1) {
            result *= square;
        }
        n /= 2;
        // Returning before the next squaring matters near the cap of 4932: its top bit uses
        // 10^4096, whose square would leave the extended range.
        if (n == 0) {
            return result;
        }
        square *= square;
    }
}

long double PowerOfTen(long double places) {
    if (places != std::trunc(places)) {
        // A fractional count goes through the exponential: 2.5 places give about 316.23, which
        // RoundingFactorForPlaces rounds to 316.
        return std::exp(places * std::log(10.0L));
    }
    // 10^4932 is near the top of the extended range; any lower power has a reciprocal that
    // rounds to 0 all the same.
    const auto n = static_cast<std::uint64_t>(std::min(std::fabs(places), 4932.0L));
    const long double power = WholePowerOfTen(n);
    return places < 0 ? 1 / power : power;
}

}  // namespace

double ReadSetting(std::string_view text) {
    return NarrowToDouble(ReadNumber(text));
}

void ApplyTypedInterval(ScanSettings& settings, std::string_view minText,
                        std::string_view maxText) {
    const double scanMin = ReadSetting(minText);
    const double scanMax = ReadSetting(maxText);
    settings.ScanMin = scanMin;
    settings.ScanMax = scanMax;
}

void ApplyTypedStep(ScanSettings& settings, std::string_view text) {
    settings.ScanStep = ReadSetting(text);
}

std::int32_t RoundingFactorForPlaces(long double places) {
    if (places > MaxRoundingPlaces) {
        throw ArithmeticFault::InvalidOperation();
    }
    return static_cast<std::int32_t>(RoundToInteger(PowerOfTen(places)));
}

bool ApplyTypedPlaces(ScanSettings& settings, std::string_view text) {
    const long double places = ReadNumber(text);
    // Tested before RoundingFactorForPlaces is called, so too many places become a false for the
    // caller instead of the fault thrown there. A ReadNumber that throws also leaves the old
    // factor in place.
    if (places > MaxRoundingPlaces) {
        return false;
    }
    settings.RoundingFactor = RoundingFactorForPlaces(places);
    return true;
}

}  // namespace tsifrant
