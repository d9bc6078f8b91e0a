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
#include "equation_solver.h"
#include "inequality_solver.h"
#include "lower_case.h"
#include "nothing_found.h"
#include "number_text.h"
#include "records.h"
#include "refined_lines.h"
#include "relation.h"
#include "root_candidates.h"
#include "scan_answer.h"
#include "scan_refinement.h"
#include "scan_refusal.h"
#include "scan_settings.h"
#include "scan_stop.h"

namespace tsifrant::cli {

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

const std::string_view SolveEquationHelp =
    "  --round F         compare the sides after rounding each to a multiple of 1/F\n"
    "                    (0, the default: compare the value texts)\n"
    "  --refine          after the scan, refine every root of LEFT - RIGHT that the grid\n"
    "                    brackets to fifteen digits: each sign change between neighbouring\n"
    "                    points (poles and jumps are no roots) and each touch of zero within\n"
    "                    a run of matching points; text adds one line a root, a touch\n"
    "                    followed by two blanks and \"касание\"; at most the first 100000\n"
    "                    places of roots are refined (standard error says how many more)\n";

const std::string_view SolveInequalityHelp =
    "  --relation R      >, <, >= or <= (>)\n"
    "  --refine          after the scan, refine each end of a run that lies inside the scan to\n"
    "                    fifteen digits, where the relation changes; text adds one line a run,\n"
    "                    written as the answer writes it with the refined ends; at most\n"
    "                    the first 100000 runs are refined (standard error says how many\n"
    "                    more; the later records have no refined ends)\n";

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

const std::string_view DerivativeSchema =
    "csv columns: formula,point,answer,value,error\n"
    "json: {\"results\":[{\"formula\":\"#^2\",\"point\":\"3\",\"answer\":\"6\",\"value\":6,"
    "\"error\":false}],\"stopped\":false,\"error\":null}\n"
    "  error in a record: true when the answer is no derivative; the document's error: the\n"
    "  message of a failure (a point that is no number, a refused argument), then with no\n"
    "  record; stopped: true when Ctrl+C came while it was computed (exit status 130).\n";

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
            command.Refine = true;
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

// What the refinement adds to a scan's answer.
struct Refined {
    std::vector<Root> Roots;
    std::vector<RefinedRun> Runs;
};

// The records of an equation's points in answer, one per point; withKind adds "match".
void WriteRoots(RecordWriter& records, std::string_view answer, bool withKind) {
    for (const std::string_view root : Words(answer)) {
        std::vector<Cell> record;
        AddNumber(record, root);
        if (withKind) {
            record.push_back(TextCell("match"));
        }
        records.Write(record);
    }
}

// The records of the refined roots, after the points.
void WriteRefinedRoots(RecordWriter& records, const Refined& refined) {
    for (const Root& root : refined.Roots) {
        std::vector<Cell> record;
        AddNumber(record, ToNumberText(root.x));
        record.push_back(TextCell(KindName(root.kind)));
        records.Write(record);
    }
}

// Two fields for a refined end: its text and value, or none (null) at the scan's own end.
void AddRefinedEnd(std::vector<Cell>& record, const std::optional<long double>& end) {
    if (end) {
        AddNumber(record, ToNumberText(*end));
    } else {
        record.push_back({"", "null"});
        record.push_back({"", "null"});
    }
}

// The records of the runs in answer, one per run; with refined, the refined ends of the runs
// in their order (none past its end).
void WriteRuns(RecordWriter& records, std::string_view answer, const Refined* refined) {
    const std::vector<AnswerRun> runs = AnswerRuns(answer);
    for (std::size_t n = 0; n < runs.size(); ++n) {
        std::vector<Cell> record;
        AddNumber(record, runs[n].Start);
        AddNumber(record, runs[n].End);
        record.push_back(TruthCell(runs[n].OpenAtEnd));
        if (refined) {
            const RefinedRun ends = n < refined->Runs.size() ? refined->Runs[n] : RefinedRun{};
            AddRefinedEnd(record, ends.start);
            AddRefinedEnd(record, ends.end);
        }
        records.Write(record);
    }
}

// The lines that the text format adds: each refined root, or each run of runs (the answer's
// first runs) with its refined ends.
std::vector<std::string> RefinedLines(std::string_view runs, const Refined& refined) {
    std::vector<std::string> lines;
    for (const Root& root : refined.Roots) {
        lines.push_back(RootLine(root));
    }
    const std::vector<AnswerRun> answerRuns = AnswerRuns(runs);
    for (std::size_t n = 0; n < answerRuns.size() && n < refined.Runs.size(); ++n) {
        lines.push_back(RunLine(answerRuns[n], refined.Runs[n]));
    }
    return lines;
}

// A json list of the refined roots, one a line as the records are.
std::string RefinedRootsJson(const Refined& refined) {
    std::string list = "[";
    for (std::size_t n = 0; n < refined.Roots.size(); ++n) {
        const std::string text = ToNumberText(refined.Roots[n].x);
        list += n == 0 ? "\n" : ",\n";
        list += "{\"root\":" + JsonString(text) + ",\"value\":" + PointValue(text) +
                ",\"kind\":" + JsonString(KindName(refined.Roots[n].kind)) + "}";
    }
    return list + (refined.Roots.empty() ? "]" : "\n]");
}

// The kind of a scan and the document its command writes.
struct ScanKindOutput {
    SolverScan Kind;
    DocumentSchema (*Document)(const DocumentShape& shape);
};

// The scan of a command: hands the answer to a sink as it is found and, with refine, keeps
// what the refinement starts from; then refines it.
class ScanRun {
  public:
    virtual ~ScanRun() = default;
    virtual void Scan(EngineContext& engine, const ScanCommand& command, WorkProgress& progress,
                      const AnswerSink& answer, bool refine) = 0;
    virtual Refined Refine(const EngineContext& engine, const ScanCommand& command,
                           WorkProgress& progress) = 0;
    // The places found past the most that are refined.
    virtual std::size_t Left() const = 0;
};

class EquationRun : public ScanRun {
  public:
    void Scan(EngineContext& engine, const ScanCommand& command, WorkProgress& progress,
              const AnswerSink& answer, bool refine) override {
        SolveEquation(engine, LowerCase(command.Formulas[0]), LowerCase(command.Formulas[1]),
                      command.Settings, progress, answer, refine ? &candidates_ : nullptr);
    }
    Refined Refine(const EngineContext& engine, const ScanCommand& command,
                   WorkProgress& progress) override {
        return {RefineEquationRoots(engine, LowerCase(command.Formulas[0]),
                                    LowerCase(command.Formulas[1]), candidates_, progress),
                {}};
    }
    std::size_t Left() const override { return candidates_.Left(); }

  private:
    RootCandidates candidates_;
};

class InequalityRun : public ScanRun {
  public:
    void Scan(EngineContext& engine, const ScanCommand& command, WorkProgress& progress,
              const AnswerSink& answer, bool refine) override {
        SolveInequality(engine, LowerCase(command.Formulas[0]), LowerCase(command.Formulas[1]),
                        command.Relation, command.Settings, progress, answer,
                        refine ? &ends_ : nullptr);
    }
    Refined Refine(const EngineContext& engine, const ScanCommand& command,
                   WorkProgress& progress) override {
        return {{},
                ends_.Refine(engine, LowerCase(command.Formulas[0]), LowerCase(command.Formulas[1]),
                             command.Relation, progress)};
    }
    std::size_t Left() const override { return ends_.Left(); }

  private:
    RunEnds ends_;
};

// Writes a scan's answer as the scan finds it: text piece by piece on one line, csv and json
// one record a point or run. An inequality's refined ends belong in the records of its runs:
// with refine, the records of the first runs (as many as are refined) are held until these
// are refined, at the first run past them or at the end.
class ScanWriter {
  public:
    ScanWriter(Output& out, const ScanCommand& command, const ScanKindOutput& shape, ScanRun& run,
               EngineContext& engine, TerminalScanProgress& progress)
        : out_(out),
          command_(command),
          shape_(shape),
          run_(run),
          engine_(engine),
          progress_(progress),
          format_(command.Common.OutputFormat),
          beside_(shape.Kind == SolverScan::Equation && format_ == Format::Json),
          holdsRuns_(shape.Kind == SolverScan::Inequality && command.Refine) {
        if (format_ != Format::Text) {
            const DocumentSchema schema =
                shape.Document({.OutputFormat = format_, .Refine = command.Refine});
            records_.emplace(out, format_, schema.ListName, schema.Columns);
        }
    }

    void Add(std::string_view piece) {
        if (holdsRuns_ && pieces_ < RefinedPlacesLimit) {
            heldRuns_ += piece;
        } else if (holdsRuns_ && format_ != Format::Text && !refined_) {
            Refine();
            WriteRuns(*records_, heldRuns_, &*refined_);
        }
        ++pieces_;
        if (format_ == Format::Text) {
            out_ << piece;
            out_.Push();
        } else if (shape_.Kind == SolverScan::Equation) {
            WriteRoots(*records_, piece, command_.Refine && !beside_);
        } else if (!holdsRuns_ || pieces_ > RefinedPlacesLimit) {
            const Refined none;
            WriteRuns(*records_, piece, command_.Refine ? &none : nullptr);
        }
        out_.PushWhenDue();
    }

    // After the scan: refines what it covered unless a fault ended it, then ends the answer.
    void Finish(const std::optional<std::string>& fault) {
        if (command_.Refine && !fault && !refined_) {
            // Also after Ctrl+C; another Ctrl+C stops this too.
            progress_.Started();
            Refine();
        }
        progress_.ClearProgress();
        if (format_ == Format::Text) {
            out_.EndLine();
            if (refined_) {
                for (const std::string& line : RefinedLines(heldRuns_, *refined_)) {
                    out_ << line;
                    out_.EndLine();
                }
            }
            return;
        }
        const Refined none;
        if (holdsRuns_ && pieces_ <= RefinedPlacesLimit) {
            WriteRuns(*records_, heldRuns_, refined_ ? &*refined_ : &none);
        }
        if (refined_ && !beside_) {
            WriteRefinedRoots(*records_, *refined_);
        }
        ClosingMembers closing;
        if (command_.Refine && beside_) {
            closing.emplace_back("refined", refined_ ? RefinedRootsJson(*refined_) : "[]");
        }
        closing.emplace_back("stopped", Stopped() ? "true" : "false");
        closing.emplace_back("error", fault ? JsonString(*fault) : "null");
        records_->Finish(closing);
    }

    bool Stopped() const { return progress_.Stopped() || refinementStopped_; }
    bool Empty() const { return pieces_ == 0; }
    bool RefinedRoots() const { return refined_ && !refined_->Roots.empty(); }

  private:
    void Refine() {
        const bool scanStopped = progress_.Stopped();
        refined_ = run_.Refine(engine_, command_, progress_);
        refinementStopped_ = scanStopped || progress_.Stopped();
    }

    Output& out_;
    const ScanCommand& command_;
    const ScanKindOutput& shape_;
    ScanRun& run_;
    EngineContext& engine_;
    TerminalScanProgress& progress_;
    Format format_;
    bool beside_;     // json lists an equation's refined roots beside its points, csv after
    bool holdsRuns_;  // an inequality's first runs are kept for their refined ends
    std::optional<RecordWriter> records_;
    std::size_t pieces_ = 0;
    std::string heldRuns_;
    std::optional<Refined> refined_;
    bool refinementStopped_ = false;
};

int RunScan(int argc, char** argv, bool withRelation, const ScanKindOutput& shape, ScanRun& run,
            Output& out) {
    const ScanCommand command = ParseScanCommand(argc, argv, withRelation);
    if (const std::optional<std::string> refusal = ScanRefusal(command.Settings)) {
        throw std::runtime_error(*refusal);
    }
    EngineContext engine;
    engine.AngleMode = command.Common.AngleMode;
    LoadFunctions(command.Common, engine.Functions);
    if (command.Common.LineBuffered) {
        out.SetLineBuffered();
    }
    TerminalScanProgress progress;
    progress.StopOnFailure(out);
    ScanWriter writer(out, command, shape, run, engine, progress);
    std::optional<std::string> fault;
    try {
        run.Scan(
            engine, command, progress, [&writer](std::string_view piece) { writer.Add(piece); },
            command.Refine);
    } catch (const std::exception& failure) {
        fault = failure.what();
    }
    writer.Finish(fault);
    if (fault) {
        std::cerr << "tsifrant-cli: " << *fault << '\n';
        return 1;
    }
    if (command.Refine && run.Left() > 0) {
        std::cerr << "tsifrant-cli: --refine refined the first " << RefinedPlacesLimit
                  << (shape.Kind == SolverScan::Equation ? " places of roots" : " runs")
                  << " only; " << run.Left()
                  << " more were left as the scan found them (a narrower interval refines "
                     "them)\n";
    }
    if (out.Failed()) {
        return 1;
    }
    // Someone reading a terminal is told what the empty answer means; a pipe gets it as it is.
    if (writer.Empty() && isatty(STDOUT_FILENO) == 1) {
        out.Flush();
        std::cerr << (writer.RefinedRoots() ? NoGridPointNote(writer.Stopped())
                                            : NothingFoundNote(shape.Kind, writer.Stopped()))
                  << '\n';
    }
    return writer.Stopped() ? StoppedStatus() : 0;
}

}  // namespace

int RunSolveEquation(int argc, char** argv, Output& out) {
    EquationRun run;
    return RunScan(argc, argv, false, {SolverScan::Equation, SolveEquationDocument}, run, out);
}

int RunSolveInequality(int argc, char** argv, Output& out) {
    InequalityRun run;
    return RunScan(argc, argv, true, {SolverScan::Inequality, SolveInequalityDocument}, run, out);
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
    const Interruption interruption;
    // The formula field of the derivative page keeps the letter case as typed.
    const std::string answer = DerivativeAtPoint(engine, operands[0], operands[1]);
    const bool stopped = interruption.Received();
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
        AddNumber(record, answer, failed ? std::string_view() : std::string_view(answer));
        record.push_back(TruthCell(failed));
        records.Write(record);
        records.Finish({{"stopped", stopped ? "true" : "false"}, {"error", "null"}});
    }
    return stopped ? StoppedStatus() : failed ? 1 : 0;
}

}  // namespace tsifrant::cli
