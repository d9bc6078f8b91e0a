// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Runs the program's points command with --crossings and compares exit status, standard output and
// standard error with what is expected. One table drives the accepted calls: each row holds a
// complete argument list and the entire output, so a change in spacing, digits or line ends fails
// it. The format variants are derived from two shared argument lists, which keeps the formulas the
// same across text, json and csv. A second test looks at refused calls, which must end with status
// 2, and at the help text.
struct PointsCase {
    const char* behaviour;
    std::vector<std::string> arguments;
    std::string out;
};

// --refine adds the crossings refined to fifteen digits after the pixel listing, which stays
// as it is; two formulas give where their graphs cross, refined.
TEST(PointsRefine, EveryFormatCarriesTheRefinedCrossings) {
    // The zeros of x^2/20-40 are ±sqrt(800) = ±28,2842712474619, while the pixel listing gives
    // ±28,4, so the two listings can be told apart in the output.
    const std::vector<std::string> parabola = {"points", "--crossings", "--refine", "#^2/20-40"};
    // There is no --refine here, yet refined values are expected and no pixel listing. The graphs
    // meet where x^2-20x-1600 = 0, at 10 ± sqrt(1700).
    const std::vector<std::string> two = {"points", "--crossings", "#", "#^2/20-80"};
    // The list is taken by value, so the shared text-form lists stay unchanged. The option goes in
    // after the command name, which must stay first.
    const auto with = [](std::vector<std::string> arguments, const char* format) {
        arguments.insert(arguments.begin() + 1, {"--format", format});
        return arguments;
    };
    // Shown numbers have a decimal comma and are quoted in csv; x_value and y_value have a point.
    // The tangent row expects the y of the rounded root, -3,238...E-15, not a tidy 0.
    const PointsCase cases[] = {
        {"text: the pixel listing, then the refined one", parabola,
         "X   Y\n-28,4    0\n28,4    0\nX   Y\n-28,2842712474619  0\n28,2842712474619  0\n"},
        {"json: the refined list beside the points", with(parabola, "json"),
         "{\"points\":[\n"
         "{\"x\":\"-28,4\",\"x_value\":-28.4,\"y\":\"0\",\"y_value\":0,\"kind\":\"pixel\"},\n"
         "{\"x\":\"28,4\",\"x_value\":28.4,\"y\":\"0\",\"y_value\":0,\"kind\":\"pixel\"}\n"
         "],\"refined\":[\n"
         "{\"x\":\"-28,2842712474619\",\"x_value\":-28.2842712474619,\"y\":\"0\",\"y_value\":0,"
         "\"kind\":\"crossing\"},\n"
         "{\"x\":\"28,2842712474619\",\"x_value\":28.2842712474619,\"y\":\"0\",\"y_value\":0,"
         "\"kind\":\"crossing\"}\n"
         "],\"stopped\":false,\"error\":null}\n"},
        {"csv: the refined records after the pixels", with(parabola, "csv"),
         "x,x_value,y,y_value,kind\n\"-28,4\",-28.4,0,0,pixel\n\"28,4\",28.4,0,0,pixel\n"
         "\"-28,2842712474619\",-28.2842712474619,0,0,crossing\n"
         "\"28,2842712474619\",28.2842712474619,0,0,crossing\n"},
        {"a touch",
         {"points", "--crossings", "--refine", "--scale", "1", "(#-10)^2"},
         "X   Y\n10    0\nX   Y\n10  0  касание\n"},
        {"the pole at π/2 is no crossing, 0 at the picture's edge is",
         {"points", "--crossings", "--refine", "--scale", "0,01", "--cx", "2", "tan(#)"},
         "X   Y\n3,14    0\nX   Y\n0  0\n3,14159265358979  -3,23846172363808E-15\n"},
        {"two graphs as text", two,
         "X   Y\n-31,2310562561766  -31,2310562561766\n51,2310562561766  51,2310562561766\n"},
        {"two graphs as json", with(two, "json"),
         "{\"refined\":[\n"
         "{\"x\":\"-31,2310562561766\",\"x_value\":-31.2310562561766,\"y\":\"-31,2310562561766\","
         "\"y_value\":-31.2310562561766,\"kind\":\"crossing\"},\n"
         "{\"x\":\"51,2310562561766\",\"x_value\":51.2310562561766,\"y\":\"51,2310562561766\","
         "\"y_value\":51.2310562561766,\"kind\":\"crossing\"}\n"
         "],\"stopped\":false,\"error\":null}\n"},
        {"two graphs as csv", with(two, "csv"),
         "x,x_value,y,y_value,kind\n"
         "\"-31,2310562561766\",-31.2310562561766,\"-31,2310562561766\",-31.2310562561766,"
         "crossing\n"
         "\"51,2310562561766\",51.2310562561766,\"51,2310562561766\",51.2310562561766,crossing\n"},
        {"the view's x range",
         {"points", "--crossings", "--cx", "100", "#", "#^2/20-80"},
         "X   Y\n51,2310562561766  51,2310562561766\n"},
    };
    for (const PointsCase& c : cases) {
        // Puts the row's description on each failure below, since the loop goes on after a
        // mismatch.
        SCOPED_TRACE(c.behaviour);
        const Finished finished = RunCli({.Arguments = c.arguments});
        EXPECT_EQ(finished.Status, 0);
        EXPECT_EQ(finished.Out, c.out);
        EXPECT_EQ(finished.Err, "");
    }
}

TEST(PointsRefine, RefusalsAndHelp) {
    // One formula with --refine but no --crossings is refused, and the message has to name the
    // option it lacks.
    const Finished alone = RunCli({.Arguments = {"points", "--refine", "#"}});
    EXPECT_EQ(alone.Status, 2);
    EXPECT_NE(alone.Err.find("--crossings"), std::string::npos) << alone.Err;
    const Finished two = RunCli({.Arguments = {"points", "#", "#^2"}});
    EXPECT_EQ(two.Status, 2);
    EXPECT_NE(two.Err.find("two with --crossings"), std::string::npos) << two.Err;
    const Finished help = RunCli({.Arguments = {"points", "--help"}});
    // Only fragments are searched for, so the help may be reworded around them.
    for (const char* told : {"--refine", "FORMULA2", "\"refined\":[", "kind"}) {
        EXPECT_NE(help.Out.find(told), std::string::npos) << told;
    }
}

}  // namespace
}  // namespace tsifrant::cli
