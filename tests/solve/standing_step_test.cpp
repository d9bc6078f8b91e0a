// SPDX-License-Identifier: GPL-3.0-or-later
#include "standing_step.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scan_grid.h"

namespace tsifrant {
namespace {

// Checks that a scan step too small to change a point after rounding is refused with a message
// naming a step that works. The first test compares StandingStepMessage with the exact text, or
// with no message, over a table of settings. The second reads the step back out of the message and
// walks NextPoint with it from both ends of the interval.
ScanSettings Settings(double scan_min, double scan_max, double step) {
    return ScanSettings{scan_min, scan_max, step, 0};
}

// The smallest step must stay the last word, because TheStepNamedMoves parses what follows the
// final space.
std::string Refusal(const std::string& step, const std::string& smallest) {
    return "Цена деления " + step +
           " слишком мала: расчёт стоит на месте. Наименьшая цена деления, при которой расчёт "
           "идёт: " +
           smallest;
}

TEST(StandingStepTest, RefusesAStepTheGridRoundsAwayAndNamesTheSmallestThatMoves) {
    struct Case {
        const char* behaviour;
        ScanSettings settings;
        std::optional<std::string> message;
    };
    // Near 1e7 adjacent doubles lie about 1.86E-9 apart, so adding 1E-10 rounds back, while 1E-9
    // exceeds half that gap and moves.
    const Case cases[] = {
        {"a tenth of the grid's spacing", Settings(0, 1, 1e-12), Refusal("1E-12", "6E-12")},
        {"downward", Settings(10, -10, -1e-12), Refusal("-1E-12", "-6E-12")},
        {"lost in the spacing of large numbers at the upper end", Settings(0, 1e7, 1e-10),
         Refusal("1E-10", "1E-9")},
        {"the grid's spacing", Settings(0, 1, 1e-11), std::nullopt},
        {"the smallest preset", Settings(-1000, 1000, 0.0001), std::nullopt},
        {"start values", ScanSettings{}, std::nullopt},
        {"no points to scan", Settings(1, 0, 1e-12), std::nullopt},
        {"a zero step fails as the scan starts", Settings(0, 1, 0), std::nullopt},
        {"too many points fails as the scan starts", Settings(0, 1e8, 1e-12), std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.behaviour);
        EXPECT_EQ(StandingStepMessage(row.settings), row.message);
    }
}

// The refused step stands at an end of the interval; the step named moves on from both ends.
TEST(StandingStepTest, TheStepNamedMoves) {
    for (const ScanSettings& settings : {Settings(0, 1, 1e-12), Settings(0, 1e7, 1e-10)}) {
        const std::optional<std::string> message = StandingStepMessage(settings);
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(message);
        const double named = std::stod(message->substr(message->rfind(' ') + 1));
        bool stood = false;
        for (const double start : {settings.ScanMin, settings.ScanMax}) {
            // One standing end is enough: 1e-10 moves from 0 but not from 1e7.
            stood = stood || NextPoint(start, settings.ScanStep) == start;
            double x = start;
            for (int k = 0; k < 3; ++k) {
                const double next = NextPoint(x, named);
                EXPECT_GT(next, x);
                x = next;
            }
        }
        EXPECT_TRUE(stood);
    }
}

}  // namespace
}  // namespace tsifrant
