// SPDX-License-Identifier: GPL-3.0-or-later
#include "equation_solver.h"

#include <gtest/gtest.h>

#include "faults.h"
#include "recording_progress.h"
#include "scan_texts.h"

namespace tsifrant {
namespace {

// Checks SolveEquation, which steps # through a range, compares both sides at each point and lists
// the matching points in the answer, each after two blanks. RecordingProgress stands in for the
// window: it records the labels and the count of points, and can ask for a stop. The answer is
// passed by reference and filled as the scan goes, so the matches found so far survive a stop or a
// fault. A factor of 0 compares the sides unrounded.
ScanSettings Settings(double scanMin, double scanMax, double step, std::int32_t factor = 0) {
    return ScanSettings{scanMin, scanMax, step, factor};
}

// The count of points includes those where a side fails: #/# from 0 to 2 visits three points and
// lists two.
struct EquationCase {
    const char* behaviour;
    const char* left;
    const char* right;
    ScanSettings settings;
    const char* answer;
    int points;
    const char* next_point;  // Label29 after the scan
};

class EquationTest : public testing::TestWithParam<EquationCase> {};

TEST_P(EquationTest, ListsMatchingPoints) {
    const EquationCase& c = GetParam();
    EngineContext engine;
    RecordingProgress progress;
    // Old text is put in so that the cases expecting an empty answer show that a scan clears it,
    // even one without any point.
    std::string answer = "previous answer";
    SolveEquation(engine, c.left, c.right, c.settings, progress, answer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(progress.done, c.points);
    EXPECT_EQ(progress.next_point, c.next_point);
    EXPECT_EQ(progress.remaining, "0");
}

// The start fields run from -100 to 100 by 1, hence 201 points. The factor multiplies both sides
// before they are rounded: with 100, 0.125 becomes 12.5 and rounds to the even 12, the same as
// 0.12. From 0 to 0.25 by 0.1 the scan ends at 0.2, since 0.3 would lie past the end.
INSTANTIATE_TEST_SUITE_P(
    Scans, EquationTest,
    testing::Values(
        EquationCase{"start fields: 201 points, no match", "#^2", "-1", ScanSettings{}, "", 201,
                     "100"},
        EquationCase{"two roots", "#^2", "4", ScanSettings{}, "  -2  2", 201, "100"},
        EquationCase{"the upper end is the last point", "#", "100", ScanSettings{}, "  100", 201,
                     "100"},
        EquationCase{"no point past the upper end", "#", "101", ScanSettings{}, "", 201, "100"},
        EquationCase{"texts compared without rounding", "#", "2.0", ScanSettings{}, "", 201, "100"},
        EquationCase{"rounding to whole numbers", "#", "2.0", Settings(-100, 100, 1, 1), "  2", 201,
                     "100"},
        EquationCase{"a tie rounds to even", "0.125", "0.12", Settings(0, 1, 1, 100), "  0  1", 2,
                     "1"},
        EquationCase{"a failing side skips the point", "#/#", "1", Settings(0, 2, 1), "  1  2", 3,
                     "2"},
        EquationCase{"ends one step reversed: no point", "#", "#", Settings(1, 0, 1), "", 0, "0"},
        EquationCase{"ends further reversed", "#", "#", Settings(3, 0, 1), "", 0, "0"},
        EquationCase{"negative step runs downward", "#^2", "100", Settings(10, -10, -1),
                     "  10  -10", 21, "-10"},
        EquationCase{"negative step ends at the lower end", "#", "-11", Settings(10, -10, -1), "",
                     21, "-10"},
        EquationCase{"tenths land on the 10^-11 grid", "#", "0.3", Settings(-1, 1, 0.1), "  0,3",
                     21, "1"},
        EquationCase{"an upper end off the step ends at the point below it", "#", "#",
                     Settings(0, 0.25, 0.1), "  0  0,1  0,2", 3, "0,2"}));

// Every whole angle whose sine is one half is found, not only the first that the old radian
// text happened to give exactly.
TEST(EquationDegreesTest, FindsEveryAngleOfAnExactSine) {
    EngineContext engine;
    RecordingProgress progress;
    std::string answer;
    SolveEquation(engine, "sin(#)", "0,5", Settings(-360, 360, 1), progress, answer);
    EXPECT_EQ(answer, "  -330  -210  30  150");
    // The same answer string is used again, so the angles of the sine must be gone from it.
    SolveEquation(engine, "tan(#)", "-1", Settings(-360, 360, 1), progress, answer);
    EXPECT_EQ(answer, "  -225  -45  135  315");
}

// The scan is asked whether to stop after each share of 2048 points: stopped after the second,
// it ends at that share's last point, and the labels show it as the current one.
TEST(EquationStopTest, StopEndsAfterTheCurrentPointAndKeepsTheLabels) {
    EngineContext engine;
    RecordingProgress progress(2);
    std::string answer;
    const ScanSettings settings = Settings(0, 10000, 1);
    // Both sides are the same, so every visited point matches and the answer shows how far the
    // scan came: two shares are 4096 points, 0 to 4095.
    SolveEquation(engine, "#", "#", settings, progress, answer);
    EXPECT_TRUE(progress.started_before_first_point);
    EXPECT_EQ(answer.substr(0, 12), "  0  1  2  3");
    EXPECT_EQ(answer.substr(answer.size() - 12), "  4094  4095");
    EXPECT_EQ(progress.next_point, "4095");
    // The current point still counts as remaining: 10001 points less the 4095 before it.
    EXPECT_EQ(progress.remaining, "5906");
}

TEST(EquationFaultTest, FaultEndsTheScanAndKeepsTheMatches) {
    struct Case {
        const char* behaviour;
        const char* left;
        const char* right;
        ScanSettings settings;
        const char* answer;
    };
    // With factor 100, the point 1 gives 10^17 * 100 = 10^19, above the 64-bit limit of about 9.22
    // * 10^18, while the point 0 has already matched. On the grid, 92233720 * 10^11 still fits
    // below that limit and 92233721 * 10^11 does not, so the first point is listed before the step
    // to the next one fails.
    const Case cases[] = {
        {"zero step fails before any point", "#", "#", Settings(-100, 100, 0), ""},
        {"a product beyond 64 bits", "10^(#*17)", "1", Settings(0, 5, 1, 100), "  0"},
        {"the next point leaves the 10^-11 grid", "#", "#", Settings(92233720, 92233721, 1),
         "  92233720"},
    };
    for (const Case& c : cases) {
        EngineContext engine;
        RecordingProgress progress;
        std::string answer = "previous answer";
        EXPECT_THROW(SolveEquation(engine, c.left, c.right, c.settings, progress, answer),
                     ArithmeticFault)
            << c.behaviour;
        // Checked after the throw: the old text is gone even when the fault comes before the first
        // point.
        EXPECT_EQ(answer, c.answer) << c.behaviour;
    }
}

}  // namespace
}  // namespace tsifrant
