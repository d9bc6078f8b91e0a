// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// What a case expects of standard output or standard error: the exact text, or a piece the
// text holds.
struct Expected {
    // With Exact unset, an empty text matches whatever the stream holds.
    std::string Text;
    bool Exact = false;
};

// For output whose every byte matters, line ends and leading spaces included.
Expected Is(std::string text) {
    return {std::move(text), true};
}
// For long or changeable text, such as help, where one telling piece is enough.
Expected Has(std::string text) {
    return {std::move(text), false};
}
// Has to be an exact match: Has("") would accept a stream full of messages. It is initialised
// before main, so the case tables inside the tests can copy it.
const Expected Nothing = Is("");

// One run of the program and its expected result. The tables fill the fields by position, so their
// order here must not change.
struct Case {
    std::vector<std::string> Arguments;
    std::string Input;
    int Status;
    Expected Out;
    Expected Err;
};

// Runs the case through RunCli and compares the status and both streams. The checks are EXPECT and
// not ASSERT, so one run shows a wrong status together with wrong output.
void Check(const Case& c) {
    std::string shown = "tsifrant-cli";
    for (const std::string& argument : c.Arguments) {
        shown += " '" + argument + "'";
    }
    // The cases of a table share the source lines of these checks, so the trace with the quoted
    // command is what tells a failing case from its neighbours.
    SCOPED_TRACE(shown);
    const Finished finished = RunCli({.Arguments = c.Arguments, .Input = c.Input});
    EXPECT_EQ(finished.Status, c.Status);
    // Both streams go through the same comparison, and the third element names the stream in the
    // failure message.
    for (const auto& [expected, actual, stream] :
         {std::tuple{c.Out, finished.Out, "stdout"}, std::tuple{c.Err, finished.Err, "stderr"}}) {
        if (expected.Exact) {
            EXPECT_EQ(actual, expected.Text) << stream;
        } else {
            // The whole actual text is printed because a failed search alone would not show what
            // came instead.
            EXPECT_NE(actual.find(expected.Text), std::string::npos)
                << stream << " lacks «" << expected.Text << "»:\n"
                << actual;
        }
    }
}

// Help counts as a successful result: status 0, text on standard output and an empty standard
// error. It is also honoured after other options, as in the solve-ineq case with --format json
// before --help.
TEST(Conventions, VersionAndHelpGoToStandardOutput) {
    const std::vector<Case> cases = {
        {{"--version"}, "", 0, Has("tsifrant-cli (Цифрант) 1."), Nothing},
        {{"--help"}, "", 0, Has("tsifrant-cli solve-ineq"), Nothing},
        {{"eval", "--help"}, "", 0, Has("Usage: tsifrant-cli eval"), Nothing},
        {{"eval", "--help"},
         "",
         0,
         Has("csv columns: line,expression,answer,value,error"),
         Nothing},
        {{"solve-eq", "--help"}, "", 0, Has("--round F"), Nothing},
        {{"solve-ineq", "--format", "json", "--help"}, "", 0, Has("open_at_end"), Nothing},
        {{"derivative", "--help"}, "", 0, Has("--no-functions"), Nothing},
        {{"plot", "--help"}, "", 0, Has("--colour NAME"), Nothing},
        {{"points", "--help"}, "", 0, Has("x,x_value,y,y_value"), Nothing},
        // After "--" everything is an operand, "--help" too.
        {{"eval", "--", "--help"}, "", 1, Is("обнаружена ошибка\n"), Has("line 1:")},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// A command line the program cannot accept gives status 2 and an empty standard output, which
// separates it from status 1 for a fault in the calculation. Each case looks for the offending
// word, the option's name or the command's usage line.
TEST(Conventions, UsageErrorsNameTheCulpritAndExitTwo) {
    // Several cases sit just outside what is accepted. The seed 4294967296 is 2^32, one more than
    // an unsigned 32-bit number holds, and -1 is just below zero. A lone "#" is one operand too
    // few for solve-eq and derivative, and a second "#" is one too many for points. The two
    // relation cases show that solve-eq refuses the option and solve-ineq refuses "=".
    const std::vector<Case> cases = {
        {{}, "", 2, Nothing, Has("Usage: tsifrant-cli COMMAND")},
        {{"calculate"}, "", 2, Nothing, Has("unknown command 'calculate'")},
        {{"eval", "--bogus"}, "", 2, Nothing, Has("unknown option '--bogus'")},
        {{"eval", "--bogus"}, "", 2, Nothing, Has("usage: tsifrant-cli eval [")},
        {{"eval", "--format", "xml", "1"}, "", 2, Nothing, Has("not 'xml'")},
        {{"eval", "--radians=yes", "1"}, "", 2, Nothing, Has("'--radians' takes no value")},
        {{"solve-eq", "--step"}, "", 2, Nothing, Has("option '--step' needs a value")},
        {{"solve-eq", "--step", "abc", "#", "1"}, "", 2, Nothing, Has("--step: 'abc'")},
        {{"solve-eq", "#"}, "", 2, Nothing, Has("usage: tsifrant-cli solve-eq")},
        {{"solve-eq", "--relation", ">", "#", "1"}, "", 2, Nothing, Has("'--relation'")},
        {{"solve-ineq", "--relation", "=", "#", "1"}, "", 2, Nothing, Has("not '='")},
        {{"solve-eq", "--round", "0.5", "#", "1"}, "", 2, Nothing, Has("--round")},
        {{"derivative", "#"}, "", 2, Nothing, Has("usage: tsifrant-cli derivative")},
        {{"points", "--scale", "x", "#"}, "", 2, Nothing, Has("--scale:")},
        {{"points", "--cx", "1E30", "#"}, "", 2, Nothing, Has("--cx:")},
        {{"points", "#", "#"}, "", 2, Nothing, Has("one formula")},
        {{"plot", "#"}, "", 2, Nothing, Has("-o FILE")},
        {{"plot", "-o", "a.jpg", "#"}, "", 2, Nothing, Has("'a.jpg'")},
        {{"plot", "-o", "a", "#"}, "", 2, Nothing, Has(".bmp, .png or .svg")},
        {{"plot", "-o", "a.png", "--colour", "Розовый", "#"}, "", 2, Nothing, Has("'Розовый'")},
        {{"plot", "-o", "a.png", "--colour", "Синий", "--colour", "Синий", "#"},
         "",
         2,
         Nothing,
         Has("more --colour")},
        {{"plot", "-o", "a.png", "--seed", "-1", "#"}, "", 2, Nothing, Has("--seed")},
        {{"plot", "-o", "a.png", "--seed", "4294967296", "#"}, "", 2, Nothing, Has("--seed")},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// Formulas come from standard input or from the operands, and both are numbered from 1, blank
// lines included. A faulty line puts its message in its own place on standard output, so answers
// stay paired with their formulas, and repeats it with the line number on standard error. The
// lines after it are still evaluated, but the status becomes 1.
TEST(Conventions, EvalPairsItsLinesAndReportsErrorsWithLineNumbers) {
    // In the NUL case the literal is split after \0 because "\07" would be read as one octal
    // escape, and the length 4 is given because a plain C string would end at the NUL. In the
    // "ans" case the values run 0, 0,25, 0,5, then the division error leaves 0,5 in place, so
    // ans+pi gives 3,64159265358979. The answer "+3" is then read back as a number, and 2*ans
    // gives 6.
    const std::vector<Case> cases = {
        {{"eval"}, "2+3\n1,5*2\n1.5*2\n", 0, Is("5\n3\n3\n"), Nothing},
        // A blank line gives a blank line and is no error; an error text keeps its line.
        {{"eval"},
         "2+3\n\n1/0\n   \n7\r\n",
         1,
         Is("5\n\nнельзя делить на ноль\n\n7\n"),
         Is("tsifrant-cli: line 3: нельзя делить на ноль\n")},
        {{"eval"},
         "abc\n",
         1,
         Is("'abc' is not a valid floating point value\n"),
         Is("tsifrant-cli: line 1: 'abc' is not a valid floating point value\n")},
        // A NUL in the text is shown, and the message goes on after it.
        {{"eval"},
         std::string("5\0"
                     "7\n",
                     4),
         1,
         Is("'5␀7' is not a valid floating point value\n"),
         Has("line 1: '5␀7' is not a valid floating point value")},
        {{"eval", "sin(30)", "sin(0)"}, "", 0, Is("0,5\n0\n"), Nothing},
        {{"eval", "--radians", "sin(30)"}, "", 0, Is("-0,988031624092862\n"), Nothing},
        {{"eval", "sin(30)", "2^"}, "", 1, Has("0,5\n"), Has("line 2:")},
        // «ans» is the latest answer of a line before (0 before the first); an error keeps it.
        {{"eval"},
         "ans\n1/4\nans*2\n1/0\nans+pi\n-(-3)\n2*ans\n*3\n",
         1,
         Is("0\n0,25\n0,5\nнельзя делить на ноль\n3,64159265358979\n+3\n6\n"
            "'*3' is not a valid floating point value\n"),
         Has("line 4:")},
        {{"derivative", "#^2", "3"}, "", 0, Has("6,"), Nothing},
        {{"derivative", "sqrt(#)", "-1"},
         "",
         1,
         Is("В данной точки производной не существует\n"),
         Has("В данной точки производной не существует")},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// Either decimal sign is read in options and operands, while the text answers use the comma. A
// value that begins with a minus is taken as the option's value, whether it follows as a separate
// argument or after "=".
TEST(Conventions, NumbersInOptionsTakeACommaOrAPoint) {
    // The steps are chosen to land on the answers. From -2.5 in steps of 0.5 the scan meets -1.5
    // and 1.5, whose squares are 2.25. For the inequality, 1.5, 2, 2.5 and 3 satisfy # >= 1.5, so
    // the run is still open at the upper limit and its end is shown as 3(Max).
    const std::vector<Case> cases = {
        {{"solve-eq", "--min", "-2.5", "--max", "2,5", "--step", "0.5", "#^2", "2,25"},
         "",
         0,
         Is("  -1,5  1,5\n"),
         Nothing},
        {{"solve-eq", "--min=-2,5", "--max=2.5", "--step=0,5", "#^2", "2.25"},
         "",
         0,
         Is("  -1,5  1,5\n"),
         Nothing},
        {{"solve-ineq", "--min", "0", "--max", "3", "--step", "0.5", "--relation", ">=", "#",
          "1.5"},
         "",
         0,
         Is("  [1,5 , 3(Max))\n"),
         Nothing},
        {{"points", "--scale", "0.5", "--crossings", "#"}, "", 0, Has("X   Y\n"), Nothing},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

TEST(Conventions, FaultsInScansExitOneAfterWhatWasFound) {
    // abs(#) equals # at 0, 1, 2 and 3 but not at the negative points. This clean scan, with
    // status 0, is the counterpart of the faulty one below. With no --step given, the points are
    // the whole numbers.
    Check({{"solve-eq", "--min", "-3", "--max", "3", "#", "abs(#)"},
           "",
           0,
           Is("  0  1  2  3\n"),
           Nothing});
    // The fault ends the scan: the matches before it are printed, the message follows.
    Check({{"solve-eq", "--min", "-3", "--max", "3", "(#-2)^(-1)", "-1"},
           "",
           1,
           Is("  1\n"),
           Is("tsifrant-cli: Floating point division by zero\n")});
}

// The answer column holds the text as shown to a user, with a decimal comma, and the value column
// holds a plain number with a point. In csv the comma forces quotes, as in "0,25" beside 0.25. An
// answer that is an error has an empty value in csv and null in json.
TEST(Conventions, FormatsWriteCsvAndJson) {
    // A blank line to eval still gets its json entry, with a null value and error false, so
    // entries and lines stay paired. An error in one line leaves "stopped" false, since the later
    // lines are still handled. In the inequality case whole steps from -3 to 3 give the runs -3 to
    // -2 and 2 to 3, and the second has open_at_end true because it reaches the upper limit.
    const std::vector<Case> cases = {
        {{"eval", "--format", "csv", "1/4", "1/0", "5/2"},
         "",
         1,
         Is("line,expression,answer,value,error\n1,1/4,\"0,25\",0.25,false\n"
            "2,1/0,нельзя делить на ноль,,true\n3,5/2,\"2,5\",2.5,false\n"),
         Has("line 2:")},
        {{"eval", "--format=json"},
         "10^20*10^5\n\n\"\n",
         1,
         Is("{\"results\":[\n"
            "{\"line\":1,\"expression\":\"10^20*10^5\",\"answer\":\"1e25\",\"value\":1E25,"
            "\"error\":false},\n"
            "{\"line\":2,\"expression\":\"\",\"answer\":\"\",\"value\":null,\"error\":false},\n"
            "{\"line\":3,\"expression\":\"\\\"\",\"answer\":\"'\\\"' is not a valid floating "
            "point value\",\"value\":null,\"error\":true}\n],\"stopped\":false,\"error\":null}\n"),
         Has("line 3:")},
        {{"solve-eq", "--format", "csv", "--min", "-1", "--max", "1", "--step", "0.5", "#^2",
          "0.25"},
         "",
         0,
         Is("root,value\n\"-0,5\",-0.5\n\"0,5\",0.5\n"),
         Nothing},
        {{"solve-ineq", "--format", "json", "--min", "-3", "--max", "3", "abs(#)", "1,5"},
         "",
         0,
         Is("{\"runs\":[\n"
            "{\"start\":\"-3\",\"start_value\":-3,\"end\":\"-2\",\"end_value\":-2,"
            "\"open_at_end\":false},\n"
            "{\"start\":\"2\",\"start_value\":2,\"end\":\"3\",\"end_value\":3,"
            "\"open_at_end\":true}\n],\"stopped\":false,\"error\":null}\n"),
         Nothing},
        {{"derivative", "--format", "csv", "sqrt(#)", "-1"},
         "",
         1,
         Is("formula,point,answer,value,error\nsqrt(#),-1,В данной точки производной не "
            "существует,,true\n"),
         Has("производной")},
        {{"points", "--format", "json", "--crossings", "--cx", "0.5", "#"},
         "",
         0,
         Is("{\"points\":[\n{\"x\":\"0\",\"x_value\":0,\"y\":\"0\",\"y_value\":0}\n],"
            "\"stopped\":false,\"error\":null}\n"),
         Nothing},
    };
    for (const Case& c : cases) {
        Check(c);
    }
}

// Every csv field is valid UTF-8: undecodable bytes become U+FFFD and NUL is shown as json
// shows it, so no raw byte of the input reaches the document.
TEST(Conventions, CsvFieldsAreValidUtf8) {
    // The explicit length 11 is needed because of the NUL: 4 bytes for the first line and 7 for
    // the second. Without it the string would end after the "1" of the second line.
    const Finished finished = RunCli(
        {.Arguments = {"eval", "--format", "csv"}, .Input = std::string("\xff+1\n1\0+1,5\n", 11)});
    // Both lines fail to evaluate, yet each still gets a full row.
    EXPECT_EQ(finished.Status, 1);
    EXPECT_EQ(finished.Out,
              "line,expression,answer,value,error\n"
              "1,\xef\xbf\xbd+1,'\xef\xbf\xbd' is not a valid floating point value,,true\n"
              "2,\"1\\u0000+1,5\",обнаружена ошибка,,true\n");
}

TEST(Conventions, NoPlatformWarningsReachTheTerminal) {
    // An empty value makes RunCli unset the variable, so the run does not depend on the desktop
    // session the tests are started from. Qt can warn on standard error when XDG_RUNTIME_DIR is
    // missing, and QT_QPA_PLATFORM would otherwise choose its platform plugin.
    const Finished finished =
        RunCli({.Arguments = {"points", "--crossings", "#"},
                .Environment = {{"XDG_RUNTIME_DIR", ""}, {"QT_QPA_PLATFORM", ""}}});
    EXPECT_EQ(finished.Status, 0);
    EXPECT_EQ(finished.Err, "");
    EXPECT_EQ(finished.Out, "X   Y\n0    0\n");
}

// The line a curve draws through a pole crosses the axis's row as the window's does: no
// crossing either.
TEST(Conventions, PointsCrossingsLeaveOutPoles) {
    // tan(#/4) is zero at multiples of 4π, about 12.57, and has poles at 2π and 6π, about 6.28 and
    // 18.85. At a scale of 0.1 several neighbouring columns around each zero fall on the axis's
    // row, hence 12,4 to 12,7 and -0,1 to 0,1. Columns beside a pole must not appear, although the
    // curve changes sign there.
    const Finished finished =
        RunCli({.Arguments = {"points", "--crossings", "--scale", "0,1", "tan(#/4)"}});
    EXPECT_EQ(finished.Status, 0);
    EXPECT_EQ(finished.Out,
              "X   Y\n-12,7    0\n-12,6    0\n-12,5    0\n-12,4    0\n-0,1    0\n0    0\n"
              "0,1    0\n12,4    0\n12,5    0\n12,6    0\n12,7    0\n")
        << "no 18,9, the pole at 6π";
}

// /dev/full accepts being opened but fails each write with ENOSPC. A program that ignored the
// result of its writes or of the final flush would exit 0 here with its output lost.
TEST(Conventions, WriteErrorsOnStandardOutputExitOne) {
    // The list goes through each command, a json document, an image written to standard output
    // with "-o -", and the version and help texts, so that no way of writing is left out.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"points", "#"},
                                               {"eval", "1+1"},
                                               {"eval", "--format", "json", "1+1"},
                                               {"solve-eq", "#", "5"},
                                               {"solve-ineq", "#", "5"},
                                               {"derivative", "#", "5"},
                                               {"plot", "-o", "-", "#"},
                                               {"--version"},
                                               {"eval", "--help"}}) {
        SCOPED_TRACE(arguments.front());
        // Naming OutputPath also means RunCli neither reads the device back nor removes it.
        const Finished finished = RunCli({.Arguments = arguments, .OutputPath = "/dev/full"});
        EXPECT_EQ(finished.Status, 1);
        // For the version and help texts the exit status alone is checked, not the message.
        if (arguments.front() != "--version" && arguments.back() != "--help") {
            EXPECT_NE(finished.Err.find("No space left on device"), std::string::npos)
                << finished.Err;
        }
    }
}

}  // namespace
}  // namespace tsifrant::cli
