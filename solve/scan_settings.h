// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace tsifrant {

// The grid of the equation and inequality scans and the rounding of the equation's match test.
// The main window owns one; the values hold until the program ends and are not saved.
struct ScanSettings {
    double ScanMin = -100;  // lower end of the interval
    double ScanMax = 100;   // upper end of the interval
    double ScanStep = 1;    // distance between neighbouring grid points ("цена деления")
    // 0: the sides of an equation are compared as texts; otherwise after rounding each to a
    // whole multiple of 1 ÷ RoundingFactor.
    std::int32_t RoundingFactor = 0;
};

struct IntervalPreset {
    std::string_view Caption;
    double ScanMin;
    double ScanMax;
};

struct StepPreset {
    std::string_view Caption;
    double ScanStep;
};

struct RoundingPreset {
    std::string_view Caption;
    std::int32_t RoundingFactor;
};

// The radio buttons of the settings groups, from top to bottom.
inline constexpr IntervalPreset IntervalPresets[] = {
    {"-1000...1000", -1000, 1000}, {"-180...180", -180, 180}, {"-100...100", -100, 100},
    {"-10...10", -10, 10},         {"-4...4", -4, 4},         {"-1...1", -1, 1},
};
inline constexpr StepPreset StepPresets[] = {
    {"0.0001", 0.0001}, {"0.001", 0.001}, {"0.01", 0.01}, {"0.1", 0.1}, {"0.5", 0.5}, {"1", 1},
};
inline constexpr RoundingPreset RoundingPresets[] = {
    {"без", 0}, {"тысячных", 1000}, {"сотых", 100}, {"десятых", 10}, {"целых", 1},
};

// The most places a typed rounding may have: 10^9 is the largest power of ten that the 32-bit
// RoundingFactor holds.
inline constexpr long double MaxRoundingPlaces = 9;
inline constexpr std::string_view TooManyPlacesMessage =
    "Количество нулей после запятой не может быть больше 9.";

// A setting typed into an edit field: ReadNumber as the text stands (decimal comma, blanks
// kept), stored as a 64-bit float. Throws ConversionError or ArithmeticFault (overflow).
double ReadSetting(std::string_view text);

// The typed interval: both ends are read before either is stored, so a bad upper end leaves
// the interval as it was.
void ApplyTypedInterval(ScanSettings& settings, std::string_view minText, std::string_view maxText);

void ApplyTypedStep(ScanSettings& settings, std::string_view text);

// The rounding factor for p places: 10^p in extended precision, rounded; 0 (no rounding) when
// 10^p is 0.5 or less. Throws ArithmeticFault (invalid operation) when p exceeds
// MaxRoundingPlaces, as 10^p would not fit the factor.
std::int32_t RoundingFactorForPlaces(long double places);

// The typed number of places. Returns false, changing nothing, when p exceeds
// MaxRoundingPlaces (the caller shows TooManyPlacesMessage).
bool ApplyTypedPlaces(ScanSettings& settings, std::string_view text);

}  // namespace tsifrant
