// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "faults.h"
#include "graph_commands.h"
#include "plot_fixture.h"

namespace tsifrant::plot {
namespace {

using Trace = PlotFixture;

// Column x has the value (x - 200) * 0.4, which lies on row 400 - x. Column 0 would need row 400,
// one below the last row of the picture, so the loop starts at 1 and 399 pixels are red.
TEST_F(Trace, UnknownItselfIsTheDiagonal) {
    TraceAlone("#");
    for (int x = 1; x < Raster::Size; ++x) {
        EXPECT_TRUE(IsColour(x, 400 - x, Red)) << x;
    }
    EXPECT_EQ(CountPixels(Red), 399) << "one pixel a column, the end beyond the picture unpainted";
    EXPECT_EQ(state.Gauge, 100);
}

TEST_F(Trace, VerticalLineAtItsValue) {
    TraceAlone("=2");
    for (int y = 0; y < Raster::Size; ++y) {
        // 2 / 0.4 = 5 columns right of the centre column 200.
        EXPECT_TRUE(IsColour(205, y, Red)) << y;
    }
    EXPECT_EQ(CountPixels(Red), 400);
    EXPECT_EQ(state.Gauge, 0) << "a vertical line does not move the gauge";
}

TEST_F(Trace, AFormulaThatDrawsNothingIsToldApart) {
    struct Case {
        const char* formula;
        bool evaluates;
    };
    // One column that evaluates is enough. x ends at about 80, so "sqr(#-79,5)" has a non-negative
    // argument just from 79,6 on, at the right edge, while "sqr(#-81)" has none in the view.
    const Case cases[] = {
        {"#", true},          {"sqr(#-79,5)", true}, {"sin(#", false}, {"qwe(#)", false},
        {"sqr(#-81)", false}, {"=1", true},          {"=1/0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EvaluatesAnywhere(engine, state.View, c.formula, Degrees), c.evaluates)
            << c.formula;
    }
}

TEST_F(Trace, FormulaWithoutUnknownIsAHorizontalLine) {
    TraceAlone("5");
    for (int x = 0; x < Raster::Size; ++x) {
        // 5 / 0.4 = 12.5 rows above the centre gives 187.5, a half that goes to the even row 188.
        EXPECT_TRUE(IsColour(x, 188, Red)) << x;
    }
    EXPECT_EQ(CountPixels(Red), 400);
}

TEST_F(Trace, FailedColumnBreaksTheLine) {
    TraceAlone("1/#");  // x = 0 gives ErrorMark
    for (int y = 0; y < Raster::Size; ++y) {
        EXPECT_FALSE(IsColour(200, y, Red)) << y;
    }
    // At x = -0,4 the value is -2,5, which lies on row 206. The line coming from column 198 leaves
    // its end point to the next line, and the failed column means there is none.
    EXPECT_TRUE(IsColour(199, 205, Red)) << "the line reaches the column before";
    EXPECT_FALSE(IsColour(199, 206, Red)) << "but not its point, the end of a line";
    EXPECT_TRUE(IsColour(201, 194, Red)) << "the column after starts with a single pixel";
}

TEST_F(Trace, RowsBeyondTheLimitBreakTheLine) {
    // At scale 1 the value −v lies on row 200 + v: x = 1 gives row 999 or 1000, x = 2 row 100.
    struct Case {
        const char* behaviour;
        const char* formula;
        bool joined;
    };
    const Case cases[] = {{"row 999 is joined", "899*#-1698", true},
                          {"row 1000 breaks the line", "900*#-1700", false}};
    state.View.Scale = 1;
    for (const Case& c : cases) {
        TraceAlone(c.formula);
        // The line from row 999 in column 201 to row 100 in column 202 passes row 300 on its way.
        // When it is broken, column 202 has just its own point at row 100.
        EXPECT_EQ(IsColour(202, 300, Red), c.joined) << c.behaviour;
        EXPECT_TRUE(IsColour(202, 100, Red)) << c.behaviour;
    }
}

TEST_F(Trace, GaugeSharesOutOverTheGraphsOfARedraw) {
    for (int graphs : {1, 3}) {
        for (int number = 1; number <= graphs; ++number) {
            state.Graphs.Slot(number).FormulaText = "#";
        }
        // The count has to follow the filled slots before the redraw, since the gauge is shared
        // out by it: three graphs get 33 each and end at 99.
        CountGraphs(state);
        state.Gauge = 0;
        state.Picture.Clear();
        RedrawGraphs(session);
        EXPECT_EQ(state.Gauge, graphs == 1 ? 100 : 99) << graphs << " graphs";
    }
}

TEST_F(Trace, VerticalLineEvaluatesInItsOwnAngleMode) {
    // The engine's mode is set opposite to the line's own both times, so a line that used the
    // engine's mode would land in the other column, 175 instead of 212.
    engine.AngleMode = Radians;
    TraceAlone("=sin(30)*10", Degrees);  // 5 in degrees: column 212,5, which rounds to 212
    EXPECT_TRUE(IsColour(212, 0, Red));
    EXPECT_EQ(engine.AngleMode, Radians);
    engine.AngleMode = Degrees;
    TraceAlone("=sin(30)*10", Radians);  // −9,88… in radians: column 175
    EXPECT_TRUE(IsColour(175, 0, Red));
    EXPECT_EQ(engine.AngleMode, Degrees);

    EXPECT_THROW(TraceAlone("=1/0,0"), ArithmeticFault);
    EXPECT_EQ(engine.AngleMode, Degrees) << "put back also when the evaluation fails";
}

TEST_F(Trace, CurvesAreInRadiansWhileEventsSeeTheUsersAngleMode) {
    std::vector<AngleUnit> seen;
    // The event records the mode it sees and then changes it, so the trace has to hand the user's
    // mode back before a question and take up radians again after it, without overwriting the new
    // choice.
    RunEvents([&] {
        seen.push_back(engine.AngleMode);
        engine.AngleMode = Degrees;  // the user chooses degrees on another page meanwhile
    });
    engine.AngleMode = Radians;
    TraceAlone("sin(90)*50");  // 44,7… in radians: row 88; 50 in degrees: row 75
    EXPECT_TRUE(IsColour(300, 88, Red));
    EXPECT_FALSE(IsColour(300, 75, Red));
    EXPECT_EQ(seen.front(), Radians);
    EXPECT_EQ(seen.back(), Degrees);
    EXPECT_EQ(engine.AngleMode, Degrees) << "the user's choice stands";
}

// The window closing during a redraw: the columns before stay drawn, the rest and the graphs
// after are not traced, and the gauge stays where the stop found it.
TEST_F(Trace, AStopEndsTheRedrawAtItsColumn) {
    state.Graphs.Slot(1) = Graph{"#", Red};
    state.Graphs.Slot(2) = Graph{"0", Red};
    CountGraphs(state);
    state.Picture.Clear();
    // No events are wanted here, but the call also makes the window the session's progress,
    // without which stopAt would have no effect.
    RunEvents({});
    // Two questions are asked per column, so columns 0 to 99 use up questions 1 to 200.
    window.stopAt = 201;  // the first question of column 100
    EXPECT_EQ(RedrawGraphs(session), ProgressAnswer::Stop);
    EXPECT_EQ(window.questions, 201) << "nothing asks after the Stop";
    const auto redIn = [&](int from, int to) {
        int count = 0;
        for (int x = from; x <= to; ++x) {
            for (int y = 0; y < Raster::Size; ++y) {
                count += IsColour(x, y, Red) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(redIn(0, 99), 0);
    EXPECT_EQ(redIn(100, Raster::Size - 1), 0);
    // The second graph would run along row 200; the first passes column 50 at row 350, so it
    // cannot colour this pixel.
    EXPECT_TRUE(IsColour(50, 200, White)) << "the second graph is not traced";
    // 100 of 400 columns are a quarter of the first graph's share of 50, which is 12.5, cut to 12.
    EXPECT_EQ(state.Gauge, 12);
    EXPECT_EQ(window.gauge, state.Gauge);
}

TEST_F(Trace, EventsRunTwiceAColumnAndMayDeleteTheGraphBeingTraced) {
    state.Graphs.Slot(1) = Graph{"#", Red};
    CountGraphs(state);
    state.Picture.Clear();
    int events = 0;
    RunEvents([&] {
        // The 100th event is the second question of column 49, well inside the trace; the counter
        // goes on afterwards, so the deletion happens once.
        if (++events == 100) {
            DeleteAllGraphs(session);
        }
    });
    RedrawGraphs(session);
    // Two questions for each of the columns 0 to 400. The last column lies just outside the
    // picture but is still evaluated, as the end of the last line.
    EXPECT_EQ(events, 802);
    EXPECT_TRUE(state.Graphs.Slot(1).FormulaText.empty());
    EXPECT_FALSE(IsColour(399, 1, White)) << "the trace goes on with its own copy of the formula";
}

}  // namespace
}  // namespace tsifrant::plot
