// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// A formula that takes a while at each point, so that a Ctrl+C comes while it is evaluated.
std::string SlowFormula() {
    // The text holds 6001 terms, the first plus 6000 from the loop, and is 6 + 6000 * 7 = 42006
    // characters long. It is passed to the command as one argument.
    std::string formula = "sin(#)";
    for (int n = 0; n < 6000; ++n) {
        formula += "+sin(#)";
    }
    return formula;
}

// The rows of Endings fill these fields by position, so a field added or moved here shifts the
// values in every row. The same line is run once for json and once for csv, and status and
// interrupt hold for both runs.
struct Ending {
    const char* behaviour;
    std::vector<std::string> arguments;  // without --format
    int status;
    // Asks RunCli for a Ctrl+C, and is also the value the json member "stopped" must have.
    bool interrupt = false;
    std::string errorHas = {};  // a piece of the document's error; empty for null
    // The first line of the csv output, without its newline. The null default is only for runs
    // that never read this field; a row of Endings must set it, since it is compared with a
    // std::string.
    const char* csvHeader = nullptr;
};

// Status 2 stands for a line refused before any work (an unknown option, a missing operand, an
// unreadable function file), 1 for a fault in the work itself, and 130 for Ctrl+C, which is 128 +
// SIGINT (2).
std::vector<Ending> Endings() {
    // 200000 / 0.0001 is two billion steps, so a scan over this range is still running when the
    // interrupt comes.
    const std::vector<std::string> longScan = {"--min",  "-100000", "--max",
                                               "100000", "--step",  "0,0001"};
    // Puts the range between the command and its operands: scan("solve-eq", {"#", "#"}) gives
    // solve-eq --min -100000 --max 100000 --step 0,0001 # #.
    auto scan = [&](const char* command, std::vector<std::string> sides) {
        std::vector<std::string> arguments = {command};
        arguments.insert(arguments.end(), longScan.begin(), longScan.end());
        arguments.insert(arguments.end(), sides.begin(), sides.end());
        return arguments;
    };
    // One header for each command, whatever ends it. The points rows with and without --crossings
    // expect the same one.
    const char* results = "line,expression,answer,value,error";
    const char* roots = "root,value";
    const char* runs = "start,start_value,end,end_value,open_at_end";
    const char* derivative = "formula,point,answer,value,error";
    const char* points = "x,x_value,y,y_value";
    // The row with too many points asks for 1 / 1E-11 = 100000000000 steps, which is 100000000001
    // points with both ends counted; the error must name that number. Rows that end by Ctrl+C have
    // an empty errorHas, because a stopped document carries a null error.
    return {
        {"eval: an unknown option", {"eval", "--bogus", "1"}, 2, false, "'--bogus'", results},
        {"eval: a missing function file",
         {"eval", "--functions", "/nonexistent/oper.op", "1"},
         2,
         false,
         "/nonexistent/oper.op",
         results},
        {"solve-eq: a fault", {"solve-eq", "(#-2)^(-1)", "-1"}, 1, false, "division", roots},
        {"solve-eq: a bad value", {"solve-eq", "--step", "abc", "#", "1"}, 2, false, "abc", roots},
        {"solve-eq: too many points",
         {"solve-eq", "--min", "0", "--max", "1", "--step", "1E-11", "#", "5"},
         1,
         false,
         "100000000001",
         roots},
        {"solve-eq: Ctrl+C", scan("solve-eq", {"#", "#"}), 130, true, "", roots},
        {"solve-ineq: a fault", {"solve-ineq", "#", "abc"}, 1, false, "abc", runs},
        {"solve-ineq: a missing side", {"solve-ineq", "#"}, 2, false, "side", runs},
        {"solve-ineq: Ctrl+C", scan("solve-ineq", {"sin(#*1000)", "0"}), 130, true, "", runs},
        {"derivative: a point that is no number",
         {"derivative", "x", "1"},
         1,
         false,
         "'x'",
         derivative},
        {"derivative: one operand", {"derivative", "#"}, 2, false, "formula", derivative},
        {"points: a fault", {"points", "abc"}, 1, false, "abc", points},
        {"points: a bad scale", {"points", "--scale", "x", "#"}, 2, false, "--scale", points},
        {"points: Ctrl+C", {"points", SlowFormula()}, 130, true, "", points},
        {"points --crossings: Ctrl+C",
         {"points", "--crossings", SlowFormula()},
         130,
         true,
         "",
         points},
    };
}

// Works on a copy, so one Ending can be run in several formats.
Finished RunWithFormat(const Ending& ending, const char* format) {
    std::vector<std::string> arguments = ending.arguments;
    // The format goes right after the command name and so ahead of whatever is wrong in the line:
    // eval --bogus 1 becomes eval --format json --bogus 1. The list must hold at least the
    // command, or begin() + 1 is past its end.
    arguments.insert(arguments.begin() + 1, {"--format", format});
    return RunCli({.Arguments = arguments, .Interrupt = ending.interrupt});
}

// Whatever ends a command, json and csv still get one whole document: in json with the error
// that ended it, or stopped after Ctrl+C; in csv its header and whole records.
TEST(Documents, EveryEndingLeavesOneCompleteDocument) {
    for (const Ending& ending : Endings()) {
        SCOPED_TRACE(ending.behaviour);
        const Finished json = RunWithFormat(ending, "json");
        EXPECT_EQ(json.Status, ending.status);
        QJsonParseError parseError{};
        // The parser refuses both a text that breaks off and one with anything after the document,
        // so NoError means exactly one complete document.
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(json.Out), &parseError);
        // A text that does not parse gives an empty object and the checks below would only add
        // noise, so the test ends here. The message shows the last 300 characters, where a cut
        // would be; the size is compared first because the subtraction is unsigned and would wrap
        // for a shorter text.
        ASSERT_EQ(parseError.error, QJsonParseError::NoError)
            << parseError.errorString().toStdString() << "\n"
            << json.Out.substr(json.Out.size() > 300 ? json.Out.size() - 300 : 0);
        const QJsonObject root = document.object();
        EXPECT_EQ(root.value("stopped").toBool(), ending.interrupt);
        if (ending.errorHas.empty()) {
            // A member that is absent reads as undefined, not as null, so this also requires
            // "error" to be written.
            EXPECT_TRUE(root.value("error").isNull());
        } else {
            // The reason has to appear twice, inside the document and on standard error, so that a
            // reader of either one learns it.
            EXPECT_NE(root.value("error").toString().toStdString().find(ending.errorHas),
                      std::string::npos)
                << json.Out;
            EXPECT_NE(json.Err.find(ending.errorHas), std::string::npos) << json.Err;
        }

        const Finished csv = RunWithFormat(ending, "csv");
        EXPECT_EQ(csv.Status, ending.status);
        // Only the header is compared, as the number of records found before a Ctrl+C differs from
        // run to run.
        EXPECT_EQ(csv.Out.substr(0, csv.Out.find('\n')), ending.csvHeader);
        // A last newline tells a finished record from one that was cut short.
        EXPECT_EQ(csv.Out.back(), '\n');
    }
}

// A command line that fails, however late, gets the document its answer would have had: the
// same csv header, the same json list and members, whatever options shape them.
TEST(Documents, AFailureWritesTheShapeOfTheAnswer) {
    // The two lines of a case differ in a single value, a number against "abc", so a difference in
    // shape can come only from the failure.
    const struct {
        const char* behaviour;
        std::vector<std::string> answer;   // without --format
        std::vector<std::string> failure;  // the same with a value that cannot be read
    } cases[] = {
        {"solve-eq --refine",
         {"solve-eq", "--refine", "--max", "3", "#^2", "4"},
         {"solve-eq", "--refine", "--max", "abc", "#^2", "4"}},
        {"solve-ineq --refine",
         {"solve-ineq", "--refine", "--max", "3", "#^2", "4"},
         {"solve-ineq", "--refine", "--max", "abc", "#^2", "4"}},
        {"points --crossings of two graphs",
         {"points", "--crossings", "--cx", "0", "#", "#^2/20-80"},
         {"points", "--crossings", "--cx", "abc", "#", "#^2/20-80"}},
        {"points --crossings --refine",
         {"points", "--crossings", "--refine", "--cx", "0", "#"},
         {"points", "--crossings", "--refine", "--cx", "abc", "#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        for (const char* format : {"csv", "json"}) {
            SCOPED_TRACE(format);
            // Only the arguments matter here. The other fields keep their defaults, so no
            // interrupt is sent, and the expected status is checked below instead.
            const Finished answer = RunWithFormat({.arguments = c.answer}, format);
            const Finished failure = RunWithFormat({.arguments = c.failure}, format);
            // Both statuses are required before anything is compared: two failures would agree in
            // shape and prove nothing about the answer.
            ASSERT_EQ(answer.Status, 0) << answer.Err;
            ASSERT_EQ(failure.Status, 2) << failure.Out;
            // In csv the first line is the header. In json it is the line that opens the document
            // and names its list, like {"extrema":[ for extrema.
            EXPECT_EQ(failure.Out.substr(0, failure.Out.find('\n')),
                      answer.Out.substr(0, answer.Out.find('\n')));
            if (std::string_view(format) == "json") {
                const QJsonObject answerRoot =
                    QJsonDocument::fromJson(QByteArray::fromStdString(answer.Out)).object();
                const QJsonObject failureRoot =
                    QJsonDocument::fromJson(QByteArray::fromStdString(failure.Out)).object();
                // keys() returns the names sorted, so this compares which members there are, not
                // their order or values.
                EXPECT_EQ(failureRoot.keys(), answerRoot.keys()) << failure.Out;
            }
        }
    }
}

// Each command's --help names the columns its documents have: the header a failing command
// line writes, from the same schema, is spelled out in the help, column by column.
TEST(Documents, HelpNamesTheColumnsOfTheDocuments) {
    // The first word is the command and the rest are options that may change its columns.
    const std::vector<std::vector<std::string>> lines = {
        {"eval"},
        {"solve-eq"},
        {"solve-eq", "--refine"},
        {"solve-ineq"},
        {"solve-ineq", "--refine"},
        {"derivative"},
        {"points"},
        {"points", "--crossings", "--refine"},
        {"extrema"},
        {"area"},
    };
    for (const std::vector<std::string>& line : lines) {
        std::vector<std::string> failing = line;
        // The unknown option makes each line fail, so its header can be had without operands:
        // solve-eq --refine is run as solve-eq --format csv --bogus --refine.
        failing.insert(failing.begin() + 1, {"--format", "csv", "--bogus"});
        const Finished failure = RunCli({.Arguments = failing});
        const std::string header = failure.Out.substr(0, failure.Out.find('\n'));
        SCOPED_TRACE(line[0] + " " + header);
        // With an empty header the searches below would look for an empty text, which is found
        // everywhere.
        ASSERT_FALSE(header.empty());
        // Help is asked for the command alone, so one text must also cover the columns that
        // options bring.
        const std::string help = RunCli({.Arguments = {line[0], "--help"}}).Out;
        // Only the plain command must have its header written out as a whole line; for a line with
        // options it is enough that each column name occurs somewhere in the help.
        if (line.size() == 1) {
            EXPECT_NE(help.find("csv columns: " + header + "\n"), std::string::npos) << help;
        }
        // The last column has no comma after it, so a failed search is clamped to the end of the
        // header. For "root,value" the pieces are 0 to 4 and 5 to 10, then from becomes 11 and the
        // loop ends.
        for (std::size_t from = 0; from <= header.size();) {
            const std::size_t comma = std::min(header.find(',', from), header.size());
            EXPECT_NE(help.find(header.substr(from, comma - from)), std::string::npos);
            from = comma + 1;
        }
    }
}

// A bad --format itself leaves no format to write in: the message alone, on standard error.
TEST(Documents, ABadFormatWritesNoDocument) {
    // The formula is a good one, so the format is the only thing to complain about.
    const Finished finished = RunCli({.Arguments = {"eval", "--format", "xml", "1"}});
    EXPECT_EQ(finished.Status, 2);
    EXPECT_EQ(finished.Out, "");
    EXPECT_NE(finished.Err.find("not 'xml'"), std::string::npos);
}

}  // namespace
}  // namespace tsifrant::cli
