// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "derivative.h"
#include "engine_context.h"
#include "equation_solver.h"
#include "inequality_solver.h"
#include "lower_case.h"
#include "nothing_found.h"
#include "number_text.h"
#include "records.h"
#include "relation.h"
#include "scan_settings.h"
#include "scan_stop.h"
#include "standing_step.h"

namespace tsifrant::cli {

const std::string_view ScanHelp =
    "Scans the interval from --min to --max at --step, evaluating both sides at every point,\n"
    "as the solver page does. Ctrl+C stops the scan and prints what was found so far (exit\n"
    "status 130); a terminal on standard error shows the progress meanwhile.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  --min A           lower end of the interval (-100)\n"
    "  --max B           upper end of the interval (100)\n"
    "  --step S          distance between neighbouring points (1)\n"
    "  --radians         trigonometric functions in radians (degrees without it)\n";

const std::string_view SolveEquationHelp =
    "  --round F         compare the sides after rounding each to a multiple of 1/F\n"
    "                    (0, the default: compare the value texts)\n";

const std::string_view SolveInequalityHelp = "  --relation R      >, <, >= or <= (>)\n";

const std::string_view SolveEquationSchema =
    "csv columns: root,value\n"
    "json: {\"roots\":[{\"root\":\"2,5\",\"value\":2.5}, ...],\"stopped\":false,\"error\":null}\n"
    "  root: the point's exact text; value: the same with a decimal point; stopped: true\n"
    "  when Ctrl+C ended the scan; error: the message of a fault that ended it, or null.\n";

const std::string_view SolveInequalitySchema =
    "csv columns: start,start_value,end,end_value,open_at_end\n"
    "json: {\"runs\":[{\"start\":\"1\",\"start_value\":1,\"end\":\"5\",\"end_value\":5,"
    "\"open_at_end\":false}, ...],\"stopped\":false,\"error\":null}\n"
    "  one record for each run of points where the relation holds; open_at_end: true when the\n"
    "  run was still open when the scan ended (the text shows it as [start , end(Max))).\n";

const std::string_view DerivativeHelp =
    "The derivative of FORMULA (in #) at POINT, as the derivative page computes it.\n"
    "\n"
    "Options:\n"
    "  --radians         trigonometric functions in radians (degrees without it)\n";

const std::string_view DerivativeSchema =
    "csv columns: formula,point,answer,value,error\n"
    "json: {\"results\":[{\"formula\":\"#^2\",\"point\":\"3\",\"answer\":\"6\",\"value\":6,"
    "\"error\":false}]}\n";

namespace {

std::int32_t ReadRoundingFactor(std::string_view text) {
    const long double factor = ReadOptionNumber("--round", text, ReadNumber);
    if (factor != std::trunc(factor) || factor < std::numeric_limits<std::int32_t>::min() ||
        factor > std::numeric_limits<std::int32_t>::max()) {
        throw UsageError("--round takes a whole 32-bit number, not '" + std::string(text) + "'");
    }
    return static_cast<std::int32_t>(factor);
}

struct ScanCommand {
    ScanSettings Settings;
    RelationCode Relation = RelationCode::Greater;
    CommonSettings Common;
    std::vector<std::string> Formulas;
};

// Reads the options and the two formulas; with_relation tells the inequality's options from
// the equation's. Throws UsageError.
ScanCommand ParseScanCommand(int argc, char** argv, bool with_relation) {
    ScanCommand command;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string_view option = arguments.Current();
        if (!arguments.IsOption()) {
            command.Formulas.emplace_back(option);
        } else if (option == "--min") {
            command.Settings.ScanMin = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (option == "--max") {
            command.Settings.ScanMax = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (option == "--step") {
            command.Settings.ScanStep = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (!with_relation && option == "--round") {
            command.Settings.RoundingFactor = ReadRoundingFactor(arguments.Value());
        } else if (with_relation && option == "--relation") {
            const std::string_view value = arguments.Value();
            const std::optional<RelationCode> relation = RelationFromSign(value);
            if (!relation) {
                throw UsageError("--relation takes >, <, >= or <=, not '" + std::string(value) +
                                 "'");
            }
            command.Relation = *relation;
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true},
                                     command.Common)) {
            arguments.RejectOption();
        }
    }
    if (command.Formulas.size() != 2) {
        throw UsageError("give the left and the right side");
    }
    return command;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            return words;
        }
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// The records of an equation's answer: one per point, "  x" each.
void WriteRoots(RecordWriter& records, std::string_view answer) {
    for (const std::string_view root : Words(answer)) {
        std::vector<Cell> record;
        AddNumber(record, root);
        records.Write(record);
    }
}

// The records of an inequality's answer: "  [start , end]" per closed run and
// "  [start , end(Max))" for a run still open at the end.
void WriteRuns(RecordWriter& records, std::string_view answer) {
    static constexpr std::string_view Separator = " , ";
    static constexpr std::string_view OpenEnd = "(Max))";
    while (true) {
        const std::size_t open = answer.find('[');
        if (open == std::string_view::npos) {
            return;
        }
        answer.remove_prefix(open + 1);
        const std::size_t separator = answer.find(Separator);
        if (separator == std::string_view::npos) {
            return;
        }
        const std::string_view start = answer.substr(0, separator);
        answer.remove_prefix(separator + Separator.size());
        const std::size_t close = answer.find_first_of("](");
        if (close == std::string_view::npos) {
            return;
        }
        const std::string_view end = answer.substr(0, close);
        const bool openAtEnd = answer.substr(close).starts_with(OpenEnd);
        answer.remove_prefix(close + (openAtEnd ? OpenEnd.size() : 1));
        std::vector<Cell> record;
        AddNumber(record, start);
        AddNumber(record, end);
        record.push_back(TruthCell(openAtEnd));
        records.Write(record);
    }
}

using Scan = void (*)(EngineContext&, const ScanCommand&, ScanProgress&, std::string&);

struct ScanOutput {
    SolverScan Kind;
    std::string_view ListName;
    std::vector<std::string_view> Columns;
    void (*WriteRecords)(RecordWriter&, std::string_view answer);
};

int RunScan(int argc, char** argv, bool with_relation, const ScanOutput& shape, Scan scan,
            Output& out) {
    const ScanCommand command = ParseScanCommand(argc, argv, with_relation);
    if (const std::optional<std::string> refusal = StandingStepMessage(command.Settings)) {
        std::cerr << "tsifrant-cli: " << *refusal << '\n';
        return 1;
    }
    EngineContext engine;
    engine.AngleMode = command.Common.AngleMode;
    LoadFunctions(command.Common, engine.Functions);
    if (command.Common.LineBuffered) {
        out.SetLineBuffered();
    }
    std::string answer;
    std::optional<std::string> fault;
    TerminalScanProgress progress;
    try {
        scan(engine, command, progress, answer);
    } catch (const std::exception& failure) {
        fault = failure.what();
    }
    progress.ClearProgress();
    if (command.Common.OutputFormat == Format::Text) {
        out << answer;
        out.EndLine();
    } else {
        RecordWriter records(out, command.Common.OutputFormat, shape.ListName, shape.Columns);
        shape.WriteRecords(records, answer);
        records.Finish({{"stopped", progress.Stopped() ? "true" : "false"},
                        {"error", fault ? JsonString(*fault) : "null"}});
    }
    if (fault) {
        std::cerr << "tsifrant-cli: " << *fault << '\n';
        return 1;
    }
    // Someone reading a terminal is told what the empty answer means; a pipe gets it as it is.
    if (answer.empty() && isatty(STDOUT_FILENO) == 1) {
        out.Flush();
        std::cerr << NothingFoundNote(shape.Kind, progress.Stopped()) << '\n';
    }
    return progress.Stopped() ? StoppedStatus : 0;
}

}  // namespace

int RunSolveEquation(int argc, char** argv, Output& out) {
    return RunScan(
        argc, argv, false, {SolverScan::Equation, "roots", {"root", "value"}, WriteRoots},
        [](EngineContext& engine, const ScanCommand& command, ScanProgress& progress,
           std::string& answer) {
            SolveEquation(engine, LowerCase(command.Formulas[0]), LowerCase(command.Formulas[1]),
                          command.Settings, progress, answer);
        },
        out);
}

int RunSolveInequality(int argc, char** argv, Output& out) {
    return RunScan(
        argc, argv, true,
        {SolverScan::Inequality,
         "runs",
         {"start", "start_value", "end", "end_value", "open_at_end"},
         WriteRuns},
        [](EngineContext& engine, const ScanCommand& command, ScanProgress& progress,
           std::string& answer) {
            SolveInequality(engine, LowerCase(command.Formulas[0]), LowerCase(command.Formulas[1]),
                            command.Relation, command.Settings, progress, answer);
        },
        out);
}

int RunDerivative(int argc, char** argv, Output& out) {
    EngineContext engine;
    CommonSettings settings;
    std::vector<std::string> operands;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        if (!arguments.IsOption()) {
            operands.emplace_back(arguments.Current());
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true}, settings)) {
            arguments.RejectOption();
        }
    }
    if (operands.size() != 2) {
        throw UsageError("give the formula and the point");
    }
    engine.AngleMode = settings.AngleMode;
    LoadFunctions(settings, engine.Functions);
    // The formula field of the derivative page keeps the letter case as typed.
    const std::string answer = DerivativeAtPoint(engine, operands[0], operands[1]);
    const bool failed = answer == NoDerivativeMessage;
    if (failed) {
        std::cerr << "tsifrant-cli: " << answer << '\n';
    }
    if (settings.OutputFormat == Format::Text) {
        out << answer;
        out.EndLine();
    } else {
        RecordWriter records(out, settings.OutputFormat, "results",
                             {"formula", "point", "answer", "value", "error"});
        std::vector<Cell> record = {TextCell(operands[0]), TextCell(operands[1])};
        AddNumber(record, answer, failed ? std::string_view() : std::string_view(answer));
        record.push_back(TruthCell(failed));
        records.Write(record);
        records.Finish();
    }
    return failed ? 1 : 0;
}

}  // namespace tsifrant::cli
