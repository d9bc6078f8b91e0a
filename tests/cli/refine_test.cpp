// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Runs solve-eq and solve-ineq with --refine and compares the complete output with expected text.
// For an equation the refined roots follow the scan's own matches; for an inequality json and csv
// put the refined ends into the record of their run, while text prints a second line. One equation
// and one inequality are each repeated in three formats, and single rows add the edge cases: a
// touch, no root, and a run that reaches the end of the range.
struct RefineCase {
    const char* behaviour;
    std::vector<std::string> arguments;
    std::string out;
};

// --refine adds the refined roots, or the refined ends of the runs, in every format; the
// scan's own answer stays as it is.
TEST(Refine, EveryFormatCarriesTheRefinedRoots) {
    // 2^x = x^2 holds at 2, at 4 and near -0,77. The scan lists only 2 and 4, so the negative root
    // shows what refinement adds; a --min of 0 would lose it.
    const std::vector<std::string> equation = {"solve-eq", "--refine", "--min", "-2",
                                               "--max",    "5",        "2^#",   "#^2"};
    // The sine exceeds 0,5 from π/6 = 0,5235... to 5π/6 = 2,6179..., and below -7π/6 = -3,6651....
    // Of the whole numbers scanned, that leaves -4 alone and the run from 1 to 2.
    const std::vector<std::string> inequality = {
        "solve-ineq", "--refine", "--radians", "--min", "-4", "--max", "4", "sin(#)", "0,5"};
    const auto with = [](std::vector<std::string> arguments, const char* format) {
        arguments.insert(arguments.begin() + 1, {"--format", format});
        return arguments;
    };
    // The first inequality run begins at --min, where nothing crosses, so its refined start is
    // null in json, empty in csv and still [-4 in text. In csv the roots 2 and 4 appear twice, as
    // match and as crossing. In the last row 0,25 fails and 0,5 is the first grid point above 0,3,
    // so the scan starts at 0,5 and the refined run at 0,3.
    const RefineCase cases[] = {
        {"equation as text", equation, "  2  4\n-0,766664695962123\n2\n4\n"},
        {"equation as json", with(equation, "json"),
         "{\"roots\":[\n{\"root\":\"2\",\"value\":2},\n{\"root\":\"4\",\"value\":4}\n],"
         "\"refined\":[\n"
         "{\"root\":\"-0,766664695962123\",\"value\":-0.766664695962123,\"kind\":\"crossing\"},\n"
         "{\"root\":\"2\",\"value\":2,\"kind\":\"crossing\"},\n"
         "{\"root\":\"4\",\"value\":4,\"kind\":\"crossing\"}\n"
         "],\"stopped\":false,\"error\":null}\n"},
        {"equation as csv", with(equation, "csv"),
         "root,value,kind\n2,2,match\n4,4,match\n\"-0,766664695962123\",-0.766664695962123,"
         "crossing\n2,2,crossing\n4,4,crossing\n"},
        {"a touch", {"solve-eq", "--refine", "(#-1)^2", "0"}, "  1\n1  касание\n"},
        {"no root: an empty list",
         {"solve-eq", "--refine", "--format", "json", "#^2", "-1"},
         "{\"roots\":[\n],\"refined\":[],\"stopped\":false,\"error\":null}\n"},
        {"inequality as text", inequality,
         "  [-4 , -4]  [1 , 2]\n[-4 , -3,66519142918809)\n"
         "(0,523598775598299 , 2,61799387799149)\n"},
        {"inequality as json", with(inequality, "json"),
         "{\"runs\":[\n"
         "{\"start\":\"-4\",\"start_value\":-4,\"end\":\"-4\",\"end_value\":-4,"
         "\"open_at_end\":false,\"start_refined\":null,\"start_refined_value\":null,"
         "\"end_refined\":\"-3,66519142918809\",\"end_refined_value\":-3.66519142918809},\n"
         "{\"start\":\"1\",\"start_value\":1,\"end\":\"2\",\"end_value\":2,\"open_at_end\":false,"
         "\"start_refined\":\"0,523598775598299\",\"start_refined_value\":0.523598775598299,"
         "\"end_refined\":\"2,61799387799149\",\"end_refined_value\":2.61799387799149}\n"
         "],\"stopped\":false,\"error\":null}\n"},
        {"inequality as csv", with(inequality, "csv"),
         "start,start_value,end,end_value,open_at_end,start_refined,start_refined_value,"
         "end_refined,end_refined_value\n"
         "-4,-4,-4,-4,false,,,\"-3,66519142918809\",-3.66519142918809\n"
         "1,1,2,2,false,\"0,523598775598299\",0.523598775598299,\"2,61799387799149\","
         "2.61799387799149\n"},
        {"a run open at the end keeps (Max)",
         {"solve-ineq", "--refine", "--min", "-1", "--max", "1", "--step", "0,25", "#", "0,3"},
         "  [0,5 , 1(Max))\n(0,3 , 1(Max))\n"},
    };
    for (const RefineCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const Finished finished = RunCli({.Arguments = c.arguments});
        EXPECT_EQ(finished.Status, 0);
        EXPECT_EQ(finished.Out, c.out);
        // Standard error has to stay empty even in the row without a root.
        EXPECT_EQ(finished.Err, "");
    }
}

TEST(Refine, HelpDescribesIt) {
    for (const char* command : {"solve-eq", "solve-ineq"}) {
        const Finished finished = RunCli({.Arguments = {command, "--help"}});
        // This search does not cover the next one: "--refine" does not contain "refined", so the
        // help must also speak of the refined output.
        EXPECT_NE(finished.Out.find("--refine"), std::string::npos) << command;
        EXPECT_NE(finished.Out.find("refined"), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace tsifrant::cli
