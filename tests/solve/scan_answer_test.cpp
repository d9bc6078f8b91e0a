// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equation_solver.h"
#include "inequality_solver.h"
#include "number_text.h"
#include "recording_progress.h"
#include "refinement_workers.h"
#include "scan_refinement.h"
#include "scan_texts.h"

namespace tsifrant {
namespace {

// The pieces come one a match or run, as the scan finds them; joined they are the answer.
TEST(ScanAnswerTest, PiecesComeOneAMatchOrRun) {
    EngineContext engine;
    RecordingProgress progress;
    std::vector<std::string> matches;
    SolveEquation(engine, "#^2", "4", ScanSettings{}, progress,
                  [&](std::string_view piece) { matches.emplace_back(piece); });
    EXPECT_EQ(matches, (std::vector<std::string>{"  -2", "  2"}));
    std::vector<std::string> runs;
    SolveInequality(engine, "abs(#)", "1,5", RelationCode::Greater, ScanSettings{-3, 3, 1, 0},
                    progress, [&](std::string_view piece) { runs.emplace_back(piece); });
    EXPECT_EQ(runs, (std::vector<std::string>{"  [-3 , -2]", "  [2 , 3(Max))"}));
}

// The memo keeps the answer's start in whole pieces and counts the rest, also a short piece
// that would still fit after a long one was left out.
TEST(ScanAnswerTest, AHeadKeepsWholePiecesUpToItsLimitAndCountsTheRest) {
    AnswerHead head(10);
    for (const char* piece : {"  1", "  22", "  333", "  4", "  5"}) {
        head.Add(piece);
    }
    EXPECT_EQ(head.Text(), "  1  22");
    EXPECT_EQ(head.Left(), 3u);
    EXPECT_EQ(CutAnswerNote(SolverScan::Equation, 4 * 1024 * 1024, head.Left()),
              "Ответ длиннее 4 МБ: показано его начало; не показано точек: 3");
    EXPECT_EQ(CutAnswerNote(SolverScan::Inequality, 10, 3),
              "Ответ длиннее 10 байт: показано его начало; не показано промежутков: 3");
    head.Clear();
    head.Add("  7");
    EXPECT_EQ(head.Text(), "  7");
    EXPECT_EQ(head.Left(), 0u);
}

// Past their limit, the places of roots and the runs are counted, not kept: the first ones are
// refined as without a limit.
TEST(ScanAnswerTest, RefinementKeepsTheFirstPlacesUpToItsLimit) {
    EngineContext engine;
    engine.AngleMode = Radians;
    RecordingProgress progress;
    WorkProgress quiet;  // nobody watches: the refinement runs to its end
    std::string answer;
    RootCandidates candidates(2);
    SolveEquation(engine, "sin(#)", "0", ScanSettings{-10, 10, 1, 0}, progress, answer,
                  &candidates);
    EXPECT_EQ(candidates.Count(), 2u);
    EXPECT_EQ(candidates.Left(), 5u);
    std::vector<std::string> roots;
    for (const Root& root : RefineEquationRoots(engine, "sin(#)", "0", candidates, quiet)) {
        roots.push_back(ToNumberText(root.x));
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"-9,42477796076938", "-6,28318530717959"}));

    RunEnds ends(1);
    SolveInequality(engine, "sin(#)", "0", RelationCode::Greater, ScanSettings{-10, 10, 1, 0},
                    progress, answer, &ends);
    EXPECT_EQ(ends.Count(), 1u);
    EXPECT_EQ(ends.Left(), 3u);
    const std::vector<RefinedRun> refined =
        ends.Refine(engine, "sin(#)", "0", RelationCode::Greater, quiet);
    ASSERT_EQ(refined.size(), 1u);
    // The first run begins at the scan's first point, -10.
    EXPECT_FALSE(refined[0].start);
    ASSERT_TRUE(refined[0].end);
    EXPECT_EQ(ToNumberText(*refined[0].end), "-9,42477796076938");
}

}  // namespace
}  // namespace tsifrant
