// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_refusal.h"

#include <charconv>
#include <cmath>

#include "checked_arithmetic.h"
#include "faults.h"
#include "number_text.h"
#include "scan_grid.h"

namespace tsifrant {

namespace {

// Whether the scan moves on from each end of its interval, for two steps, so that both sides
// of a rounding tie on the grid are met. A point whose successor cannot be formed moves too:
// the scan ends there with that fault.
bool StepMoves(const ScanSettings& settings, double step) {
    for (const double start : {settings.ScanMin, settings.ScanMax}) {
        double x = start;
        for (int k = 0; k < 2; ++k) {
            double next = x;
            try {
                next = NextPoint(x, step);
            } catch (const ArithmeticFault&) {
                break;
            }
            if (next == x) {
                return false;
            }
            x = next;
        }
    }
    return true;
}

// digit × 10^exponent, the nearest 64-bit float to it.
double OneDigitStep(int digit, int exponent) {
    const std::string text = std::to_string(digit) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The smallest step of one significant digit, of the given step's sign and larger in size,
// that the scan accepts; none up to the largest float.
template <typename Accepts>
std::optional<double> SmallestOneDigitStep(const ScanSettings& settings, Accepts accepts) {
    const double size = std::fabs(settings.ScanStep);
    const double sign = std::copysign(1.0, settings.ScanStep);
    for (int exponent = static_cast<int>(std::floor(std::log10(size))); exponent <= 308;
         ++exponent) {
        for (int digit = 1; digit <= 9; ++digit) {
            const double candidate = OneDigitStep(digit, exponent);
            if (candidate > size && std::isfinite(candidate) && accepts(sign * candidate)) {
                return sign * candidate;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StandingStepMessage(const ScanSettings& settings) {
    try {
        RoundedQuotient(settings.ScanMin, settings.ScanStep);
        RoundedQuotient(settings.ScanMax, settings.ScanStep);
        if (PassesScanEnd(settings.ScanMin, settings) || StepMoves(settings, settings.ScanStep)) {
            return std::nullopt;
        }
    } catch (const ArithmeticFault&) {
        // The scan itself reports it as it starts.
        return std::nullopt;
    }
    std::string message =
        "Цена деления " + ToNumberText(settings.ScanStep) + " слишком мала: расчёт стоит на месте.";
    const auto moves = [&](double step) { return StepMoves(settings, step); };
    if (const std::optional<double> moving = SmallestOneDigitStep(settings, moves)) {
        message += " Наименьшая цена деления, при которой расчёт идёт: " + ToNumberText(*moving);
    }
    return message;
}

std::optional<std::string> TooManyPointsMessage(const ScanSettings& settings) {
    std::int64_t count = 0;
    try {
        count = EvenGridCount(settings);
    } catch (const ArithmeticFault&) {
        return std::nullopt;
    }
    if (count <= MostScanPoints) {
        return std::nullopt;
    }
    std::string message = "Цена деления " + ToNumberText(settings.ScanStep) +
                          " слишком мала: точек расчёта " + std::to_string(count) +
                          ", а их может быть не больше " + std::to_string(MostScanPoints) + ".";
    const auto fits = [&](double step) {
        ScanSettings fitting = settings;
        fitting.ScanStep = step;
        try {
            return EvenGridCount(fitting) <= MostScanPoints;
        } catch (const ArithmeticFault&) {
            return false;
        }
    };
    if (const std::optional<double> step = SmallestOneDigitStep(settings, fits)) {
        message += " Наименьшая цена деления, при которой их не больше: " + ToNumberText(*step);
    }
    return message;
}

std::optional<std::string> ScanRefusal(const ScanSettings& settings) {
    if (std::optional<std::string> standing = StandingStepMessage(settings)) {
        return standing;
    }
    return TooManyPointsMessage(settings);
}

}  // namespace tsifrant
