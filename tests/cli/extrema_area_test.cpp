// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Runs the extrema and area commands as whole processes and compares exit status, standard output
// and standard error with the expected texts, character for character. Each test keeps a table of
// cases and passes them one by one to Check, which starts the command through RunCli. Because the
// comparison is exact, blanks, decimal commas and line ends belong to what is tested. A case that
// gives no err demands that standard error stays empty.
struct CommandCase {
    const char* behaviour;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err = "";
};

// The three checks do not stop one another, so a wrong status still shows the output and the
// message that came with it.
void Check(const CommandCase& c) {
    SCOPED_TRACE(c.behaviour);
    const Finished finished = RunCli({.Arguments = c.arguments});
    EXPECT_EQ(finished.Status, c.status);
    EXPECT_EQ(finished.Out, c.out);
    EXPECT_EQ(finished.Err, c.err);
}

// In text the kind is a Russian word and numbers have a decimal comma; json and csv use maximum
// and minimum, and their _value members and columns have a decimal point.
TEST(ExtremaCommand, ListsEachExtremumInEveryFormat) {
    // The expected numbers can be worked out by hand. #^3-3*# has the slope 3x^2-3, which is zero
    // at -1 and 1, where the values are 2 and -2. abs(#-1)+abs(#+1) is 2 all the way from -1 to 1,
    // so it is one minimum, given at the middle x = 0 with both ends; a single turning point has
    // null for from and to in json.
    const CommandCase cases[] = {
        {"text: x, y and the kind, two blanks between",
         {"extrema", "--min", "-5", "--max", "5", "#^3-3*#"},
         0,
         "-1  2  максимум\n1  -2  минимум\n"},
        {"the picture's range of the view given, in radians whatever the angle",
         {"extrema", "--scale", "0,01", "sin(#)"},
         0,
         "-1,5707963267949  -1  минимум\n1,5707963267949  1  максимум\n"},
        {"each x the number of fifteen digits nearest the turn (4,4934094579090641…)",
         {"extrema", "--min", "0", "--max", "10", "sin(#)/#"},
         0,
         "4,49340945790906  -0,217233628211222  минимум\n"
         "7,72525183693771  0,128374553525899  максимум\n"},
        {"a flat stretch with its ends",
         {"extrema", "--min", "-10", "--max", "10", "abs(#-1)+abs(#+1)"},
         0,
         "0  2  минимум  от -1 до 1\n"},
        {"json",
         {"extrema", "--format", "json", "--min", "0", "--max", "3", "sin(#)"},
         0,
         "{\"extrema\":[\n{\"x\":\"1,5707963267949\",\"x_value\":1.5707963267949,\"y\":\"1\","
         "\"y_value\":1,\"kind\":\"maximum\",\"from\":null,\"from_value\":null,"
         "\"to\":null,\"to_value\":null}\n],\"stopped\":false,\"error\":null}\n"},
        {"csv",
         {"extrema", "--format", "csv", "--min", "-10", "--max", "10", "abs(#-1)+abs(#+1)"},
         0,
         "x,x_value,y,y_value,kind,from,from_value,to,to_value\n0,0,2,2,minimum,-1,-1,1,1\n"},
        {"poles and an identity have none",
         {"extrema", "--min", "-5", "--max", "5", "tan(#)"},
         0,
         ""},
        {"a text that is no formula ends it as a fault",
         {"extrema", "abc"},
         1,
         "",
         "tsifrant-cli: 'abc' is not a valid floating point value\n"},
        {"the range's ends come together",
         {"extrema", "--min", "-5", "#"},
         2,
         "",
         "tsifrant-cli: extrema: --min and --max come together\nusage: tsifrant-cli extrema "
         "[--min A --max B | --scale S --cx X --cy Y] [--radians] [--functions FILE | "
         "--no-functions] [--format FORMAT] [--line-buffered] FORMULA\nTry 'tsifrant-cli "
         "extrema --help' for more.\n"},
    };
    for (const CommandCase& c : cases) {
        Check(c);
    }
}

TEST(AreaCommand, GivesTheIntegralOrRefusesTheRange) {
    // Shared by the text and the json case: json puts it in the document's error, and standard
    // error still has it after the program's name.
    const std::string pole = "Площадь не вычисляется: около x = 0 функция уходит в бесконечность";
    // The integral of sin over 0 to pi is 2, between # and #^2 it is 1/2 - 1/3 = 1/6, and #^2 over
    // 0 to 3 gives 27/3 = 9. Over a full turn the true value is 0, so the tiny result is smaller
    // than its own estimate and the estimate is printed beside it. In csv the text 9,7E-16 is
    // quoted because its decimal comma would otherwise split the field.
    const CommandCase cases[] = {
        {"fifteen digits alone",
         {"area", "--from", "0", "--to", "3,14159265358979", "sin(#)"},
         0,
         "2\n"},
        {"the estimate where it leaves fewer digits",
         {"area", "--from", "0", "--to", "6.28318530717959", "sin(#)"},
         0,
         "2,75712612463064E-16  ± 2,2E-15\n"},
        {"between two graphs",
         {"area", "--from", "0", "--to", "1", "#", "#^2"},
         0,
         "0,166666666666667\n"},
        {"a pole refused",
         {"area", "--from", "-1", "--to", "1", "1/#"},
         1,
         "",
         "tsifrant-cli: " + pole + "\n"},
        {"a pole refused in json",
         {"area", "--format", "json", "--from", "-1", "--to", "1", "1/#"},
         1,
         "{\"areas\":[\n],\"stopped\":false,\"error\":\"" + pole + "\"}\n",
         "tsifrant-cli: " + pole + "\n"},
        {"csv",
         {"area", "--format", "csv", "--from", "0", "--to", "3", "#^2"},
         0,
         "from,from_value,to,to_value,area,area_value,estimate,estimate_value,fifteen_digits\n"
         "0,0,3,3,9,9,\"9,7E-16\",9.7E-16,true\n"},
    };
    for (const CommandCase& c : cases) {
        Check(c);
    }
}

}  // namespace
}  // namespace tsifrant::cli
