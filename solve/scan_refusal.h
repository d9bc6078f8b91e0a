// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scan_settings.h"

namespace tsifrant {

// The most points one scan walks: its grid index counts in 32 bits.
inline constexpr std::int64_t MostScanPoints = 2147483647;

// The message that refuses a scan before it starts, or nothing: a step that the grid rounds
// away (StandingStepMessage), or a scan of more than MostScanPoints points
// (TooManyPointsMessage). A scan that fails as it starts on its own is left to do so.
std::optional<std::string> ScanRefusal(const ScanSettings& settings);

// A scan whose step the grid rounds away (see NextPoint) would stand at one point for ever.
// Gives the message that refuses such a scan before it starts, naming the smallest step of one
// significant digit that moves it; nothing when the step moves the scan. The step is tried at
// both ends of the interval, where the spacing of 64-bit floats is widest. A scan that fails
// as it starts on its own (a zero step, an interval too long for its step) or has no points is
// left to do so.
std::optional<std::string> StandingStepMessage(const ScanSettings& settings);

// A scan of more than MostScanPoints points would run for days: the message names the count
// and the smallest step of one significant digit that fits.
std::optional<std::string> TooManyPointsMessage(const ScanSettings& settings);

}  // namespace tsifrant
