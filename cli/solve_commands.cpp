// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "derivative.h"
#include "document_schema.h"
#include "engine_context.h"
#include "lower_case.h"
#include "nothing_found.h"
#include "number_text.h"
#include "records.h"
#include "relation.h"
#include "root_candidates.h"
#include "scan_job.h"
#include "scan_refusal.h"
#include "scan_settings.h"
#include "scan_stop.h"
#include "scan_writer.h"

namespace tsifrant::cli {

// Holds the help and schema texts of the two scan commands and the derivative command, and runs
// them. Both scan commands go through RunScan, which parses the arguments, checks the settings,
// loads the functions and hands a job to RunScanJob, whose events a ScanWriter turns into the
// answer. RunDerivative has its own argument loop and writes one answer, as a line or a record.
// Wrong usage and refused settings leave as exceptions; otherwise the exit status is 0, 1 for a
// failure, or 128 plus the signal number after a stop.
const std::string_view ScanHelp =
    "Scans the interval from --min to --max at --step, evaluating both sides at every point,\n"
    "as the solver page does. Each match (or run) is written as it is found, so the memory\n"
    "stays small however many there are. Ctrl+C stops the scan and ends the answer with what\n"
    "was found so far (exit status 130); a terminal on standard error shows the progress\n"
    "meanwhile.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  --min A           lower end of the interval (-100)\n"
    "  --max B           upper end of the interval (100)\n"
    "  --step S          distance between neighbouring points (1)\n"
    "  --radians         trigonometric functions in radians (degrees without it)\n";

// The text spells out the limit on refined places, while RunScan prints RefinedPlacesLimit, so a
// change of that constant has to be repeated here by hand.
const std::string_view SolveEquationHelp =
    "  --round F         compare the sides after rounding each to a multiple of 1/F\n"
    "                    (0, the default: compare the value texts)\n"
    "  --refine          after the scan, refine every root of LEFT - RIGHT that the grid\n"
    "                    brackets to fifteen digits: each sign change between neighbouring\n"
    "                    points (poles and jumps are no roots) and each touch of zero within\n"
    "                    a run of matching points; text adds one line a root, a touch\n"
    "                    followed by two blanks and \"касание\"; at most the first 100000\n"
    "                    places of roots are refined (standard error says how many more)\n";

// The default relation in brackets repeats the initial value of ScanCommand's Relation; the two
// have to change together.
const std::string_view SolveInequalityHelp =
    "  --relation R      >, <, >= or <= (>)\n"
    "  --refine          after the scan, refine each end of a run that lies inside the scan to\n"
    "                    fifteen digits, where the relation changes; text adds one line a run,\n"
    "                    written as the answer writes it with the refined ends; at most\n"
    "                    the first 100000 runs are refined (standard error says how many\n"
    "                    more; the later records have no refined ends)\n";

// The layouts described here are built by ScanWriter: Match adds the kind cell in csv only, and
// End writes the refined roots as further csv records or as the json member "refined".
const std::string_view SolveEquationSchema =
    "csv columns: root,value\n"
    "json: {\"roots\":[{\"root\":\"2,5\",\"value\":2.5}, ...],\"stopped\":false,\"error\":null}\n"
    "  root: the point's exact text; value: the same with a decimal point; stopped: true\n"
    "  when Ctrl+C ended the scan; error: the message of a fault that ended it, or null.\n"
    "with --refine, csv columns: root,value,kind (kind match for the scan's points, then\n"
    "  crossing or touch for the refined roots); json adds after roots\n"
    "  \"refined\":[{\"root\":\"-0,766664695962123\",\"value\":-0.766664695962123,"
    "\"kind\":\"crossing\"}, ...]\n"
    "  in increasing order, kind crossing or touch.\n";

// The column order is the order in which ScanWriter's WriteRun pushes its cells, with the refined
// ends last.
const std::string_view SolveInequalitySchema =
    "csv columns: start,start_value,end,end_value,open_at_end\n"
    "json: {\"runs\":[{\"start\":\"1\",\"start_value\":1,\"end\":\"5\",\"end_value\":5,"
    "\"open_at_end\":false}, ...],\"stopped\":false,\"error\":null}\n"
    "  one record for each run of points where the relation holds; open_at_end: true when the\n"
    "  run was still open when the scan ended (the text shows it as [start , end(Max))).\n"
    "with --refine, each record adds start_refined,start_refined_value,end_refined,\n"
    "  end_refined_value: the refined texts and values, empty in csv and null in json where\n"
    "  the run begins at the scan's first point or is still open at its end.\n";

const std::string_view DerivativeHelp =
    "The derivative of FORMULA (in #) at POINT, as the derivative page computes it.\n"
    "\n"
    "Options:\n"
    "  --radians         trigonometric functions in radians (degrees without it)\n";

// RunDerivative closes its own document with a null error even when there is no derivative; that
// case shows in the record's error field and in the exit status.
const std::string_view DerivativeSchema =
    "csv columns: formula,point,answer,value,error\n"
    "json: {\"results\":[{\"formula\":\"#^2\",\"point\":\"3\",\"answer\":\"6\",\"value\":6,"
    "\"error\":false}],\"stopped\":false,\"error\":null}\n"
    "  error in a record: true when the answer is no derivative; the document's error: the\n"
    "  message of a failure (a point that is no number, a refused argument), then with no\n"
    "  record; stopped: true when Ctrl+C came while it was computed (exit status 130).\n";

namespace {

// The number is read as a long double so that it can be checked before the cast, which is
// undefined for a value out of range. 2,5 fails because its whole part is 2; 3000000000 is whole
// but above 2147483647. NaN fails the first comparison and an infinity the range checks. Negative
// whole numbers pass.
std::int32_t ReadRoundingFactor(std::string_view text) {
    const long double factor = ReadOptionNumber("--round", text, ReadNumber);
    if (factor != std::trunc(factor) || factor < std::numeric_limits<std::int32_t>::min() ||
        factor > std::numeric_limits<std::int32_t>::max()) {
        throw UsageError("--round takes a whole 32-bit number, not '" + std::string(text) + "'");
    }
    return static_cast<std::int32_t>(factor);
}

// What the command line asked for. Fields keep their initial values when an option is not given,
// and Formulas holds the left side first, then the right.
struct ScanCommand {
    ScanSettings Settings;
    RelationCode Relation = RelationCode::Greater;
    bool Refine = false;
    CommonSettings Common;
    std::vector<std::string> Formulas;
};

// Reads the options and the two formulas; withRelation tells the inequality's options from
// the equation's. Throws UsageError.
ScanCommand ParseScanCommand(int argc, char** argv, bool withRelation) {
    ScanCommand command;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string_view option = arguments.Current();
        // Whatever is not an option counts as a formula, so options may stand before, between or
        // after the two sides. An option given twice keeps its last value, since each reading
        // overwrites the field.
        if (!arguments.IsOption()) {
            command.Formulas.emplace_back(option);
        } else if (option == "--min") {
            command.Settings.ScanMin = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (option == "--max") {
            command.Settings.ScanMax = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (option == "--step") {
            command.Settings.ScanStep = ReadOptionNumber(option, arguments.Value(), ReadSetting);
        } else if (!withRelation && option == "--round") {
            command.Settings.RoundingFactor = ReadRoundingFactor(arguments.Value());
        } else if (withRelation && option == "--relation") {
            const std::string_view value = arguments.Value();
            const std::optional<RelationCode> relation = RelationFromSign(value);
            if (!relation) {
                throw UsageError("--relation takes >, <, >= or <=, not '" + std::string(value) +
                                 "'");
            }
            command.Relation = *relation;
        } else if (option == "--refine") {
            arguments.TakesNoValue();
            // The condition does the work: ReadSharedOption stores a shared option in Common, and
            // the branch is entered only when it does not recognise the option.
            command.Refine = true;
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true},
                                     command.Common)) {
            arguments.RejectOption();
        }
    }
    // The count is checked after the loop, when all operands are known. One formula or three are
    // refused alike, so RunScan can index both sides without a check of its own.
    if (command.Formulas.size() != 2) {
        throw UsageError("give the left and the right side");
    }
    return command;
}

// Runs either scan and turns its ending into the exit status. The checks after the scan are
// ordered: a fault or a failed write gives 1 even if the scan was also stopped, and only then does
// a stop give its signal's status.
int RunScan(int argc, char** argv, SolverScan kind, Output& out) {
    const ScanCommand command = ParseScanCommand(argc, argv, kind == SolverScan::Inequality);
    // Refusing here, before the writer exists, means that settings which cannot be scanned cost no
    // loading of functions and start no records.
    if (const std::optional<std::string> refusal = ScanRefusal(command.Settings)) {
        throw std::runtime_error(*refusal);
    }
    EngineContext engine;
    engine.AngleMode = command.Common.AngleMode;
    LoadFunctions(command.Common, engine.Functions);
    // This comes before the writer is made, so that the setting is in force from the first output
    // on.
    if (command.Common.LineBuffered) {
        out.SetLineBuffered();
    }
    // The writer keeps a reference to progress, so progress has to be declared first and thus
    // outlive it.
    TerminalScanProgress progress;
    // From here a failed write makes Proceed answer Stop, so a long scan does not run on when its
    // reader has gone.
    progress.StopOnFailure(out);
    const Format format = command.Common.OutputFormat;
    ScanWriter writer(out, format, kind, command.Refine, progress);
    // Early refinement suits csv and json, where KeptRun can write a finished record during the
    // scan. Text puts its matches on one line, so its refined runs have to wait until that line
    // has ended.
    const ScanJob job{.Kind = kind,
                      .Left = LowerCase(command.Formulas[0]),
                      .Right = LowerCase(command.Formulas[1]),
                      .Relation = command.Relation,
                      .Settings = command.Settings,
                      .Refine = command.Refine,
                      .RefineKeptRunsEarly = format != Format::Text};
    RunScanJob(engine, job, progress, writer);
    // The writer's End has already put the fault into a json document; this repeats it on standard
    // error for every format.
    if (const std::optional<std::string>& fault = writer.Ending().Fault) {
        std::cerr << "tsifrant-cli: " << *fault << '\n';
        return 1;
    }
    // The note goes to standard error, so csv and json stay parseable, and it leaves the exit
    // status as it is.
    if (const std::size_t left = writer.Ending().NotRefined; command.Refine && left > 0) {
        std::cerr << "tsifrant-cli: --refine refined the first " << RefinedPlacesLimit
                  << (kind == SolverScan::Equation ? " places of roots" : " runs") << " only; "
                  << left
                  << " more were left as the scan found them (a narrower interval refines "
                     "them)\n";
    }
    if (out.Failed()) {
        return 1;
    }
    // Someone reading a terminal is told what the empty answer means; a pipe gets it as it is.
    if (writer.Empty() && isatty(STDOUT_FILENO) == 1) {
        // The answer is pushed out before the note, so that the two appear on the terminal in that
        // order.
        out.Flush();
        // Refinement can find roots where no point matched: for #^2 and 2 at step 1 neither 1 nor
        // 2 matches, yet the difference goes from -1 to 2 between them. Then the note speaks of
        // the grid points and not of an empty result.
        std::cerr << (writer.RefinedRoots() ? NoGridPointNote(writer.Stopped())
                                            : NothingFoundNote(kind, writer.Stopped()))
                  << '\n';
    }
    return writer.Stopped() ? StoppedStatus() : 0;
}

}  // namespace

int RunSolveEquation(int argc, char** argv, Output& out) {
    return RunScan(argc, argv, SolverScan::Equation, out);
}

int RunSolveInequality(int argc, char** argv, Output& out) {
    return RunScan(argc, argv, SolverScan::Inequality, out);
}

// Computes one derivative and writes it even when a signal came meanwhile, since the signal is
// only noted and looked at afterwards.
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
    // The settings reach the engine only after all arguments are read, so --radians works after
    // the operands as well as before them.
    engine.AngleMode = settings.AngleMode;
    LoadFunctions(settings, engine.Functions);
    // It lives to the end of the function, so a first Ctrl+C does not cut the output short either.
    // Standard input is left open, as nothing here waits for a line.
    const Interruption interruption;
    // The formula field of the derivative page keeps the letter case as typed.
    const std::string answer = DerivativeAtPoint(engine, operands[0], operands[1]);
    // Read once, so that the document's "stopped" and the exit status agree even if a signal comes
    // while the record is being written.
    const bool stopped = interruption.Received();
    // A failure comes back as an ordinary answer text, so comparing it with the message is the
    // only way to tell it from a result.
    const bool failed = answer == NoDerivativeMessage;
    if (failed) {
        std::cerr << "tsifrant-cli: " << answer << '\n';
    }
    if (settings.OutputFormat == Format::Text) {
        out << answer;
        out.EndLine();
    } else {
        const DocumentSchema schema = DerivativeDocument({});
        RecordWriter records(out, settings.OutputFormat, schema.ListName, schema.Columns);
        std::vector<Cell> record = {TextCell(operands[0]), TextCell(operands[1])};
        // On failure the message is still shown as the answer, but an empty value text is passed
        // with it, which makes the value empty in csv and null in json. For a result the value is
        // taken from the answer itself.
        AddNumber(record, answer, failed ? std::string_view() : std::string_view(answer));
        record.push_back(TruthCell(failed));
        records.Write(record);
        records.Finish({{"stopped", stopped ? "true" : "false"}, {"error", "null"}});
    }
    // A stop outranks a failure: with both, Ctrl+C still gives 130 and not 1.
    return stopped ? StoppedStatus() : failed ? 1 : 0;
}

}  // namespace tsifrant::cli
