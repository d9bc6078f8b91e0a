// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_refusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scan_grid.h"

namespace tsifrant {
namespace {

// Checks when a scan is refused because of its step, and the exact Russian message given.
// StandingStepMessage covers steps so small that NextPoint returns the point it started from;
// ScanRefusal covers those and also grids with too many points. Both return no message when the
// scan may start, and otherwise name the smallest usable step. One test feeds the named step back
// into NextPoint to see that it really moves.
ScanSettings Settings(double scanMin, double scanMax, double step) {
    return ScanSettings{scanMin, scanMax, step, 0};
}

// The named step must stay the last word of the message, since TheStepNamedMoves cuts it out after
// the last space.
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
    // On a grid of 1E-11, a step moves once it exceeds half the spacing, so 6E-12 is the first
    // step of one digit that does. Near 1e7 neighbouring doubles lie about 1.86E-9 apart; 9E-10 is
    // under half of that and 1E-9 over it. A negative step keeps its sign in the message.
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
        ASSERT_TRUE(message);
        // std::stod reads a point, not the decimal comma of these messages. It works here because
        // the named steps, 6E-12 and 1E-9, have no fraction.
        const double named = std::stod(message->substr(message->rfind(' ') + 1));
        bool stood = false;
        for (const double start : {settings.ScanMin, settings.ScanMax}) {
            // One standing end is enough: 1E-10 moves on from 0 but is lost at 1e7.
            stood = stood || NextPoint(start, settings.ScanStep) == start;
            double x = start;
            // Several moves are needed because each starts from an already rounded point, where a
            // step could still get stuck. Both intervals run upward, so every move must increase
            // x.
            for (int k = 0; k < 3; ++k) {
                const double next = NextPoint(x, named);
                EXPECT_GT(next, x);
                x = next;
            }
        }
        EXPECT_TRUE(stood);
    }
}

// A scan of more points than its 32-bit grid index counts would run for days: it is refused,
// naming the count and the smallest step of one significant digit that fits.
TEST(ScanRefusalTest, RefusesMorePointsThanTheIndexCounts) {
    const auto refusal = [](const char* step, const char* count, const char* fitting) {
        return std::string("Цена деления ") + step + " слишком мала: точек расчёта " + count +
               ", а их может быть не больше 2147483647. Наименьшая цена деления, при которой их "
               "не больше: " +
               fitting;
    };
    struct Case {
        const char* behaviour;
        ScanSettings settings;
        std::optional<std::string> message;
    };
    // Both ends count, so 0 to 1 at 1E-11 gives 100000000001 points. At 5E-10 there are
    // 2000000001, which fits, while 4E-10 would give 2500000001. The last row has too many points
    // as well, yet the standing step is what gets reported.
    const Case cases[] = {
        {"the grid's spacing over one unit", Settings(0, 1, 1e-11),
         refusal("1E-11", "100000000001", "5E-10")},
        {"downward", Settings(1, 0, -1e-11), refusal("-1E-11", "100000000001", "-5E-10")},
        {"a wide interval at the smallest preset", Settings(-1000000, 1000000, 0.0001),
         refusal("0,0001", "20000000001", "0,001")},
        {"the most points", Settings(0, 2147483646, 1), std::nullopt},
        {"one point more", Settings(0, 2147483647, 1), refusal("1", "2147483648", "2")},
        {"far from zero, few points", Settings(1e9, 1e9 + 1, 0.1), std::nullopt},
        {"the finest preset", Settings(-1000, 1000, 0.0001), std::nullopt},
        {"a standing step is told as such", Settings(0, 1, 1e-12), Refusal("1E-12", "6E-12")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.behaviour);
        EXPECT_EQ(ScanRefusal(row.settings), row.message);
    }
}

}  // namespace
}  // namespace tsifrant
