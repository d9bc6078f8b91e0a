// SPDX-License-Identifier: GPL-3.0-or-later
#include "inequality_solver.h"

#include <gtest/gtest.h>

#include "faults.h"
#include "recording_progress.h"
#include "scan_texts.h"

namespace tsifrant {
namespace {

// Checks the exact text an inequality scan writes for the runs of points where the relation holds.
// A table of cases goes through one parameterized test, which solves each on a fresh engine and
// compares the whole answer, closed runs as well as a run left open at the last point. Two further
// tests look at the relation codes on their own and at what remains of the answer when the scan
// throws.
ScanSettings Settings(double scanMin, double scanMax, double step) {
    return ScanSettings{scanMin, scanMax, step, 0};
}

struct InequalityCase {
    const char* behaviour;
    const char* left;
    RelationCode relation;
    const char* right;
    ScanSettings settings;
    // Counted in shares of 2048 points, not in points; empty lets the scan run to its end.
    std::optional<int> stop_after;
    const char* answer;
};

class InequalityTest : public testing::TestWithParam<InequalityCase> {};

TEST_P(InequalityTest, WritesRuns) {
    const InequalityCase& c = GetParam();
    EngineContext engine;
    RecordingProgress progress(c.stop_after);
    // Filled beforehand so that the cases also show the old answer being cleared: the one that
    // holds nowhere expects an empty text.
    std::string answer = "previous answer";
    SolveInequality(engine, c.left, c.right, c.relation, c.settings, progress, answer);
    EXPECT_EQ(answer, c.answer);
}

// A run closes one step before the first point that fails: #^2 < 4 holds at -1, 0 and 1, fails at
// 2, and ends at 1. (Max) marks the last point walked, not the largest, hence -10 for the negative
// step. Two shares from -10 by 1 are 4096 points, the last at -10 + 4095 = 4085.
INSTANTIATE_TEST_SUITE_P(
    Scans, InequalityTest,
    testing::Values(InequalityCase{"start fields: the run stays open to the upper end", "#",
                                   RelationCode::Greater, "0", ScanSettings{}, std::nullopt,
                                   "  [1 , 100(Max))"},
                    InequalityCase{"one closed run", "#^2", RelationCode::Less, "4", ScanSettings{},
                                   std::nullopt, "  [-1 , 1]"},
                    InequalityCase{"ends included", "#^2", RelationCode::LessOrEqual, "4",
                                   ScanSettings{}, std::nullopt, "  [-2 , 2]"},
                    InequalityCase{"a closed and an open run", "#^2", RelationCode::Greater, "4",
                                   ScanSettings{}, std::nullopt, "  [-100 , -3]  [3 , 100(Max))"},
                    InequalityCase{"a failing point closes the run", "1/(2-#)",
                                   RelationCode::Greater, "0", Settings(0, 3, 1), std::nullopt,
                                   "  [0 , 1]"},
                    InequalityCase{"tenths", "#", RelationCode::GreaterOrEqual, "0.5",
                                   Settings(-1, 1, 0.1), std::nullopt, "  [0,5 , 1(Max))"},
                    InequalityCase{"holds nowhere", "#", RelationCode::Less, "-1000",
                                   ScanSettings{}, std::nullopt, ""},
                    InequalityCase{"a stop after the second share writes the open run up to "
                                   "its last point",
                                   "#", RelationCode::Greater, "0", Settings(-10, 10000, 1), 2,
                                   "  [1 , 4085(Max))"},
                    InequalityCase{"a stop after the first share", "#", RelationCode::Greater,
                                   "0", Settings(1, 5, 1), 1, "  [1 , 5(Max))"},
                    InequalityCase{"negative step", "#", RelationCode::Less, "0",
                                   Settings(10, -10, -1), std::nullopt, "  [-1 , -10(Max))"}));

TEST(RelationTest, HoldsByCode) {
    struct Case {
        RelationCode code;
        bool below, equal, above;  // left -1, 0, 1 against right 0
    };
    // The last row casts in a code other than the four above it, which must hold for none of the
    // three comparisons.
    const Case cases[] = {
        {RelationCode::Greater, false, false, true},
        {RelationCode::Less, true, false, false},
        {RelationCode::GreaterOrEqual, false, true, true},
        {RelationCode::LessOrEqual, true, true, false},
        {static_cast<RelationCode>(5), false, false, false},
    };
    for (const Case& c : cases) {
        // An enum class has no stream output of its own, so the code is printed as a number.
        const int code = static_cast<int>(c.code);
        EXPECT_EQ(RelationHolds(c.code, -1, 0), c.below) << code;
        EXPECT_EQ(RelationHolds(c.code, 0, 0), c.equal) << code;
        EXPECT_EQ(RelationHolds(c.code, 1, 0), c.above) << code;
    }
}

// The square is 1 at 92233716, 0 at 92233717, and positive again from 92233718 on, which opens a
// second run. The point after 92233720 lies beyond the 64-bit ticks, so forming it throws while
// that run is still open.
TEST(InequalityFaultTest, FaultKeepsClosedRunsAndDropsTheOpenOne) {
    EngineContext engine;
    RecordingProgress progress;
    std::string answer;
    EXPECT_THROW(SolveInequality(engine, "(#-92233717)^2", "0", RelationCode::Greater,
                                 Settings(92233716, 92233721, 1), progress, answer),
                 ArithmeticFault);
    // The first run was written when 92233717 failed, before the throw, and its end is 92233717 -
    // 1, equal to its start.
    EXPECT_EQ(answer, "  [92233716 , 92233716]");
}

}  // namespace
}  // namespace tsifrant
