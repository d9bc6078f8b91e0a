// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "faults.h"
#include "graph_colours.h"
#include "graph_commands.h"
#include "navigation.h"
#include "plot_fixture.h"

namespace tsifrant::plot {
namespace {

// Runs the commands that add, delete and redraw graphs on the fixture's session and reads the
// outcome from the shared plot state: slots, list lines, graph count, gauge and pixels.
// MarkPicture and PictureMarked work as a pair, since a command that clears the picture wipes the
// red pixel and one that leaves it alone does not. The angle mode is watched throughout, because
// curves are traced in radians and the engine must get its own mode back, even after a fault. The
// last two tests check the random choice of pen colours.
class GraphCommands : public PlotFixture {
  protected:
    // The colour name the list line of a slot ends with.
    std::string ColourOf(int number) {
        return std::string(ColourName(state.Graphs.Slot(number).PenColour));
    }
    // A pixel no command draws at the start view, to see whether the picture was redrawn.
    void MarkPicture() { state.Picture.SetPixel(100, 100, Red); }
    bool PictureMarked() const { return IsColour(100, 100, Red); }
};

TEST_F(GraphCommands, AddedGraphGetsTheLowestFreeSlotAndItsLine) {
    AddGraph(session, "#^2+#");
    AddGraph(session, "=5");
    // The unknown # is shown as X, and a vertical line keeps its own equals sign after the "Y=" of
    // the list, hence "Y==5".
    EXPECT_EQ(state.Graphs.Line(1), "Y=X^2+X  " + ColourOf(1));
    EXPECT_EQ(state.Graphs.Line(2), "Y==5  " + ColourOf(2));
    EXPECT_FALSE(ColourOf(1).empty());
    EXPECT_EQ(state.GraphCount, 2);
    EXPECT_EQ(state.Gauge, 0);
    EXPECT_EQ(engine.AngleMode, Degrees);

    AddGraph(session, "#");
    // Slots 1 to 3 are in use here. Deleting 2 leaves a hole, as graph 3 does not move up, and the
    // count falls from 3 to 2. The next add must fill the hole rather than go to slot 4.
    DeleteSelectedGraph(session, 2);
    EXPECT_TRUE(state.Graphs.Line(2).empty());
    EXPECT_EQ(state.GraphCount, 2);
    AddGraph(session, "2*#");
    EXPECT_EQ(state.Graphs.Slot(2).FormulaText, "2*#") << "a freed slot is reused first";
    EXPECT_EQ(state.Graphs.Line(2), "Y=2*X  " + ColourOf(2));
}

TEST_F(GraphCommands, TwelveGraphsAtMost) {
    for (int k = 0; k < GraphSlots; ++k) {
        AddGraph(session, "=" + std::to_string(k));
    }
    EXPECT_TRUE(messages.empty());
    MarkPicture();
    // The thirteenth add is refused with one message and leaves slot 12 as it was, yet it still
    // goes through the redraw.
    AddGraph(session, "#");
    EXPECT_EQ(messages, std::vector<std::string>{std::string(MaximumGraphsMessage)});
    EXPECT_EQ(state.Graphs.Slot(12).FormulaText, "=11");
    EXPECT_EQ(state.GraphCount, 12);
    EXPECT_FALSE(PictureMarked()) << "all twelve are redrawn on a cleared picture";
}

TEST_F(GraphCommands, EveryRedrawDrawsCurvesInRadians) {
    struct Case {
        const char* behaviour;
        std::function<void()> redraw;
    };
    // The order matters: the first case puts the formula into slot 1, and the later ones redraw
    // that graph. The arguments leave the view where it is, so the same two pixels serve for all
    // cases.
    const Case cases[] = {
        {"AddGraph", [&] { AddGraph(session, "sin(90)*50"); }},
        {"DrawAllGraphs", [&] { DrawAllGraphs(session); }},
        {"DrawSelectedGraph", [&] { DrawSelectedGraph(session, 1); }},
        {"DeleteSelectedGraph of no graph", [&] { DeleteSelectedGraph(session, 0); }},
        {"SetCentre at the same centre", [&] { SetCentre(session, "0", "0"); }},
        {"PanView by no step", [&] { PanView(session, PanDirection::Up, "0"); }},
        {"RecentreOnClick at the centre", [&] { RecentreOnClick(session, 200, 200, {}); }},
    };
    engine.AngleMode = Degrees;
    for (const Case& c : cases) {
        MarkPicture();
        c.redraw();
        EXPECT_FALSE(PictureMarked()) << c.behaviour << ": redrawn";
        // 44,7… in radians: row 88; 50 in degrees: row 75.
        const ColourValue colour = state.Graphs.Slot(1).PenColour;
        EXPECT_TRUE(IsColour(300, 88, colour)) << c.behaviour;
        EXPECT_FALSE(IsColour(300, 75, colour)) << c.behaviour;
        EXPECT_EQ(engine.AngleMode, Degrees) << c.behaviour;
    }
}

TEST_F(GraphCommands, VerticalLineKeepsTheAngleModeItWasAddedUnder) {
    engine.AngleMode = Degrees;
    AddGraph(session, "=sin(30)*10");  // 5 in degrees: column 212; −9,88… in radians: 175
    engine.AngleMode = Radians;
    AddGraph(session, "=sin(30)*10");
    EXPECT_EQ(state.Graphs.Slot(1).LineAngleMode, Degrees);
    EXPECT_EQ(state.Graphs.Slot(2).LineAngleMode, Radians);
    // The first pass checks the picture left by the second add, with the engine in radians. The
    // end of the body then redraws in degrees, and the second pass finds both lines in the same
    // columns, because each is evaluated in the mode kept in its slot.
    for (const char* behaviour : {"after the second graph", "after a redraw in degrees"}) {
        EXPECT_TRUE(IsColour(212, 50, state.Graphs.Slot(1).PenColour)) << behaviour;
        EXPECT_TRUE(IsColour(175, 50, state.Graphs.Slot(2).PenColour)) << behaviour;
        engine.AngleMode = Degrees;
        DrawAllGraphs(session);
    }
}

TEST_F(GraphCommands, FailingAddGraphPutsTheAngleModeBack) {
    engine.AngleMode = Degrees;
    EXPECT_THROW(AddGraph(session, "#/0,0"), ArithmeticFault);
    EXPECT_EQ(engine.AngleMode, Degrees);
    EXPECT_EQ(state.Gauge, 0);
    EXPECT_EQ(state.Graphs.Slot(1).FormulaText, "#/0,0") << "stored before the redraw failed";
    // This add fails because the redraw includes graph 1, but its own formula must still reach
    // slot 2. A busy mark left standing by the first fault would refuse the add and leave the slot
    // empty.
    EXPECT_THROW(AddGraph(session, "#"), ArithmeticFault) << "graph 1 still fails";
    EXPECT_EQ(state.Graphs.Slot(2).FormulaText, "#") << "but the next add is not refused";
}

TEST_F(GraphCommands, AddGraphDuringAnAddGraphIsRefused) {
    int nested = 0;
    RunEvents([&] {
        // The limit of five ends the recursion should a nested add ever be accepted. A final count
        // above 5 shows that all five attempts were made and that the outer add went on asking
        // afterwards.
        if (nested++ < 5) {
            AddGraph(session, "2*#");
        }
    });
    AddGraph(session, "#");
    EXPECT_EQ(state.Graphs.Slot(1).FormulaText, "#");
    EXPECT_TRUE(state.Graphs.Slot(2).FormulaText.empty());
    EXPECT_GT(nested, 5);
}

TEST_F(GraphCommands, SelectionOutsideTheSlots) {
    AddGraph(session, "#");
    // Neither 0 nor -1 names a slot. Deleting with such a selection still redraws the picture,
    // while drawing with it leaves the picture alone and brings the gauge from 40 back to 0.
    for (int line : {0, -1}) {
        MarkPicture();
        DeleteSelectedGraph(session, line);
        EXPECT_EQ(state.Graphs.Slot(1).FormulaText, "#") << line;
        EXPECT_FALSE(PictureMarked()) << "deleting nothing still redraws";

        MarkPicture();
        state.Gauge = 40;
        DrawSelectedGraph(session, line);
        EXPECT_TRUE(PictureMarked()) << "drawing nothing changes only the gauge";
        EXPECT_EQ(state.Gauge, 0);
    }
    MarkPicture();
    DrawSelectedGraph(session, 2);
    EXPECT_TRUE(PictureMarked()) << "a blank line";
}

TEST_F(GraphCommands, DrawSelectedGraphShowsItAlone) {
    AddGraph(session, "#");
    AddGraph(session, "=2");
    DrawSelectedGraph(session, 1);
    EXPECT_EQ(state.GraphCount, 1);
    // Column 399 stands for 199 × 0,4 = 79,6, and Y=X puts that on row 200 − 199 = 1. The hidden
    // line x = 2 would stand in column 200 + 2 ÷ 0,4 = 205.
    EXPECT_TRUE(IsColour(399, 1, state.Graphs.Slot(1).PenColour));
    EXPECT_TRUE(IsColour(205, 10, White)) << "the other graph is not drawn";
}

TEST_F(GraphCommands, DeleteAllLeavesTheBackgroundAlone) {
    AddGraph(session, "#");
    AddGraph(session, "=2");
    DeleteAllGraphs(session);
    for (int number = 1; number <= GraphSlots; ++number) {
        EXPECT_TRUE(state.Graphs.Slot(number).FormulaText.empty());
        EXPECT_TRUE(state.Graphs.Line(number).empty());
    }
    // Deleting all graphs does not recount them, unlike the deletion of a single graph, which
    // lowers the count.
    EXPECT_EQ(state.GraphCount, 2) << "left as it was";
    EXPECT_TRUE(IsColour(200, 50, Black));
    EXPECT_TRUE(IsColour(205, 10, White));
}

TEST(GraphColours, EveryPickIsATableColour) {
    std::mt19937 random(7);
    std::set<ColourValue> seen;
    // With nine colours, 900 picks give about a hundred for each, and the fixed seed makes the run
    // repeatable.
    for (int k = 0; k < 900; ++k) {
        const ColourValue colour = PickRandomColour(random);
        EXPECT_FALSE(ColourName(colour).empty());
        seen.insert(colour);
    }
    EXPECT_EQ(seen.size(), GraphColourTable.size());
    EXPECT_EQ(ColourName(0x0000FF), "Карасный");
    EXPECT_TRUE(ColourName(White).empty());
}

TEST(GraphColours, TakenColoursAreNotPickedWhileAnyIsFree) {
    std::mt19937 random(7);
    const std::vector<ColourValue> taken = {0x0000FF, 0x000000, 0x800080};
    std::set<ColourValue> seen;
    for (int k = 0; k < 600; ++k) {
        seen.insert(PickRandomColour(random, taken));
    }
    // Nine colours less the three taken leave six, and 600 picks are plenty to meet them all.
    EXPECT_EQ(seen.size(), 6u);
    for (const ColourValue colour : taken) {
        EXPECT_EQ(seen.count(colour), 0u) << colour;
    }
    std::vector<ColourValue> all;
    for (const GraphColour& entry : GraphColourTable) {
        all.push_back(entry.Value);
    }
    // With no free colour left the pick must still return one from the table instead of failing or
    // searching on.
    EXPECT_FALSE(ColourName(PickRandomColour(random, all)).empty()) << "all nine taken";
}

}  // namespace
}  // namespace tsifrant::plot
