// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "area.h"
#include "command_line.h"
#include "commands.h"
#include "document_schema.h"
#include "engine_context.h"
#include "extrema.h"
#include "faults.h"
#include "formula_curve.h"
#include "graph_extrema.h"
#include "lower_case.h"
#include "number_text.h"
#include "plot_view.h"
#include "prepared_formula.h"
#include "records.h"
#include "refined_crossings.h"
#include "scan_stop.h"

namespace tsifrant::cli {

// Runs two commands on graph formulas: one lists the local extrema within an x range, the other
// computes a definite integral or the area between two graphs. Both read and check their options
// first, then load the function table, prepare the formulas against it and try each one at the
// middle of the range. Only then does the search or the integration start. Results go out as plain
// lines, or as records whose cells must follow the column order of the matching document schema.
// The two differ in failure: a refused integral is reported by the command itself, while bad
// arguments are thrown to the caller.
const std::string_view ExtremaHelp =
    "Lists every local minimum and maximum of FORMULA (in #) within an x range: the graph\n"
    "page's picture range for the view given, or --min A --max B. x is refined to fifteen\n"
    "digits and given with the formula's value there, one extremum a line in increasing x:\n"
    "\"x  y  максимум\" or \"x  y  минимум\"; a flat stretch is one line, x its middle, followed\n"
    "by \"  от A до B\", its ends. The ends of the range are extrema only where the function\n"
    "turns there; poles and jumps are none. Curves are evaluated in radians, as on the graph\n"
    "page.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  --min A, --max B  the x range, both or neither (A less than B)\n"
    "  --scale S         pixels per unit (the window's scale), for the picture's range\n"
    "  --cx X            the value at the picture's centre, for the picture's range\n"
    "  --cy Y            taken as the graph page takes it; it does not move the x range\n";

const std::string_view ExtremaSchema =
    "csv columns: x,x_value,y,y_value,kind,from,from_value,to,to_value\n"
    "json: {\"extrema\":[{\"x\":\"1,5707963267949\",\"x_value\":1.5707963267949,\"y\":\"1\","
    "\"y_value\":1,\n"
    "  \"kind\":\"maximum\",\"from\":null,\"from_value\":null,\"to\":null,\"to_value\":null}, "
    "...],\"stopped\":false,\n"
    "  \"error\":null}\n"
    "  x, y: the exact texts; x_value, y_value: the same with a decimal point; kind: maximum\n"
    "  or minimum; from, to: the ends of a flat stretch, else empty (csv) or null (json);\n"
    "  stopped: true when Ctrl+C ended it (exit status 130); error: the message of a fault or\n"
    "  a refused argument that ended it, or null.\n";

const std::string_view AreaHelp =
    "The definite integral of FORMULA (in #) from A to B, or with FORMULA2 the area between\n"
    "the two graphs (FORMULA - FORMULA2), by adaptive Gauss-Kronrod quadrature in extended\n"
    "precision. Text is one line: the value's fifteen-digit number text, followed by\n"
    "\"  ± E\" where the error estimate E does not leave fifteen digits. A pole inside the range,\n"
    "or a point where a formula has no value, is refused with its message (exit status 1).\n"
    "Curves are evaluated in radians, as on the graph page.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  --from A, --to B  the range, both needed; B less than A gives the negative area\n";

const std::string_view AreaSchema =
    "csv columns: from,from_value,to,to_value,area,area_value,estimate,estimate_value,"
    "fifteen_digits\n"
    "json: {\"areas\":[{\"from\":\"0\",\"from_value\":0,\"to\":\"3\",\"to_value\":3,\"area\":"
    "\"9\",\"area_value\":9,\n"
    "  \"estimate\":\"1,2E-16\",\"estimate_value\":1.2E-16,\"fifteen_digits\":true}],"
    "\"stopped\":false,\"error\":null}\n"
    "  area: the value's number text; estimate: the error estimate to two digits;\n"
    "  fifteen_digits: whether the estimate leaves the value's fifteen digits standing. A\n"
    "  refused range has no record, and error holds its message.\n";

namespace {

// A flat stretch's end, or the empty cells of an extremum that is a point.
void AddEnd(std::vector<Cell>& record, const std::optional<long double>& end) {
    // An end takes up two columns, its text and its value, so a missing end needs two cells as
    // well; with one, the later cells of the record would shift. Each cell pairs the csv text,
    // here empty, with the json text, here null.
    if (end) {
        AddNumber(record, ToNumberText(*end));
    } else {
        record.push_back({"", "null"});
        record.push_back({"", "null"});
    }
}

// Fills the nine columns of ExtremaDocument in order: two each for x and y, one for the kind, and
// two for each end of a flat stretch.
std::vector<Cell> ExtremumRecord(const Extremum& extremum) {
    std::vector<Cell> record;
    AddNumber(record, ToNumberText(extremum.X));
    AddNumber(record, ToNumberText(extremum.Y));
    record.push_back(TextCell(extremum.Kind == ExtremumKind::Maximum ? "maximum" : "minimum"));
    AddEnd(record, extremum.Stretch ? std::optional(extremum.Stretch->From) : std::nullopt);
    AddEnd(record, extremum.Stretch ? std::optional(extremum.Stretch->To) : std::nullopt);
    return record;
}

// Either decimal sign works: "1.5" is turned into "1,5" before ReadNumber sees it. A text that
// cannot be read ends as a UsageError that begins with the option's name.
long double ReadRangeEnd(std::string_view option, std::string_view text) {
    return ReadOptionNumber(option, text,
                            [](std::string_view number) { return ReadNumber(number); });
}

// The centre is a whole number of 32 bits, so a fraction is rounded. A value that RoundedCentre
// gives no result for is refused here; that check lies outside ReadOptionNumber, so the option's
// name is put before the message by hand.
std::int32_t ReadCentreOption(std::string_view option, std::string_view text) {
    const long double value = ReadRangeEnd(option, text);
    const std::optional<std::int32_t> centre = plot::RoundedCentre(value);
    if (!centre) {
        throw UsageError(std::string(option) + ": " + std::string(plot::CentreOutOfRangeMessage));
    }
    return *centre;
}

// A formula of the graph list as the graph page keeps it; a vertical line has neither
// extrema nor an area.
std::shared_ptr<const PreparedFormula> GraphFormula(const std::string& text,
                                                    const EngineContext& engine) {
    // Only the first character is tested, so the text must come without leading blanks to be known
    // as a vertical line. An empty text passes this test and goes on to PreparedFormula.
    if (!text.empty() && text.front() == '=') {
        throw UsageError("a vertical line (=...) has no extrema and no area");
    }
    return std::make_shared<PreparedFormula>(text, engine.Functions);
}

// A text that is no formula fails alike at every x: its ConversionError ends the command, as
// it ends points; a fault at one x is only a gap.
void CheckFormula(const EngineContext& engine, const PreparedFormula& formula, long double x) {
    // The check works on a copy, so the caller's angle mode stays as the options set it, while the
    // formula is tried in radians like the curves.
    EngineContext radians = engine;
    radians.AngleMode = Radians;
    FormulaResult result;
    try {
        formula.Evaluate(radians, x, result);
        if (!result.IsRefused()) {
            // The number itself is not wanted. Asking for it makes a failure in turning the result
            // into a number show up here, before the long search; a refused result has none to ask
            // for.
            static_cast<void>(result.Number());
        }
    } catch (const ArithmeticFault&) {
        // The search passes over it.
    }
}

}  // namespace

int RunExtrema(int argc, char** argv, Output& out) {
    CommonSettings settings;
    plot::PlotView view;
    std::optional<long double> from;
    std::optional<long double> to;
    std::vector<std::string> formulas;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string_view option = arguments.Current();
        if (!arguments.IsOption()) {
            // Formulas are lower-cased as they are collected, so the check for a vertical line and
            // the preparation both see the text as the page's field would hold it.
            formulas.push_back(LowerCase(option));
        } else if (option == "--min") {
            from = ReadRangeEnd(option, arguments.Value());
        } else if (option == "--max") {
            to = ReadRangeEnd(option, arguments.Value());
        } else if (option == "--scale") {
            view.Scale = ReadOptionNumber(option, arguments.Value(), plot::ReadScale);
        } else if (option == "--cx") {
            view.CentreX = ReadCentreOption(option, arguments.Value());
        } else if (option == "--cy") {
            view.CentreY = ReadCentreOption(option, arguments.Value());
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true}, settings)) {
            arguments.RejectOption();
        }
    }
    // These checks come before the function file is read and before any output, so a wrong command
    // line costs no work.
    if (formulas.size() != 1) {
        throw UsageError("one formula is needed");
    }
    // One end without the other is refused, which lets the code below test from alone and still
    // use both.
    if (from.has_value() != to.has_value()) {
        throw UsageError("--min and --max come together");
    }
    // Written as a negation so that equal ends are refused as well: --min 3 --max 3 is no range. A
    // comparison that involves a NaN would be refused in the same way.
    if (from && !(*from < *to)) {
        throw UsageError("--min must be less than --max");
    }
    // The view options matter only here. With --min and --max given they are still read and
    // checked, but do not change the range.
    if (!from) {
        const plot::XRange range = plot::VisibleXRange(view);
        from = range.From;
        to = range.To;
    }
    if (settings.LineBuffered) {
        out.SetLineBuffered();
    }
    EngineContext engine;
    engine.AngleMode = settings.AngleMode;
    // The table must be filled before the formula is prepared, because the formula is built
    // against it and may call the user's functions.
    LoadFunctions(settings, engine.Functions);
    const auto formula = GraphFormula(formulas[0], engine);
    // The middle is taken as the start plus half the width: for 2 and 6 that is 2 + 4/2 = 4. The
    // choice of x matters little, since a text that is no formula fails at any x, and an
    // arithmetic fault at this one is let pass.
    CheckFormula(engine, *formula, *from + (*to - *from) / 2);
    TerminalScanProgress progress;
    progress.StopOnFailure(out);
    const std::optional<std::vector<Extremum>> found = FindExtrema(
        CurveMaker(engine, formula), *from, *to, progress, FineCurveMaker(engine, formula));
    // Progress is cleared before the first result is written, so that the two do not mix on a
    // terminal.
    progress.ClearProgress();
    // A search that returns no list is treated as one that found nothing. Text output is then
    // empty, while csv and json still get a finished document, whose stopped field tells an
    // interrupted search from an empty result.
    const std::vector<Extremum> extrema = found.value_or(std::vector<Extremum>{});
    if (settings.OutputFormat == Format::Text) {
        for (const Extremum& extremum : extrema) {
            out << plot::ExtremumLine(extremum);
            out.EndLine();
        }
    } else {
        // The schema is the one the caller uses for a failed run, so an answer and an error share
        // the same columns.
        const DocumentSchema schema = ExtremaDocument({});
        RecordWriter records(out, settings.OutputFormat, schema.ListName, schema.Columns);
        for (const Extremum& extremum : extrema) {
            records.Write(ExtremumRecord(extremum));
        }
        records.Finish({{"stopped", progress.Stopped() ? "true" : "false"}, {"error", "null"}});
    }
    // Finding no extremum is still a success: apart from an interruption, the status is 0.
    return progress.Stopped() ? StoppedStatus() : 0;
}

int RunArea(int argc, char** argv, Output& out) {
    CommonSettings settings;
    std::optional<long double> from;
    std::optional<long double> to;
    std::vector<std::string> formulas;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string_view option = arguments.Current();
        if (!arguments.IsOption()) {
            formulas.push_back(LowerCase(option));
        } else if (option == "--from") {
            from = ReadRangeEnd(option, arguments.Value());
        } else if (option == "--to") {
            to = ReadRangeEnd(option, arguments.Value());
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true}, settings)) {
            arguments.RejectOption();
        }
    }
    if (formulas.empty() || formulas.size() > 2) {
        throw UsageError("one formula is needed, or two for the area between their graphs");
    }
    // Both ends are required, but their order is not checked: --from 3 --to 0 is a valid range and
    // gives the negative of the area from 0 to 3.
    if (!from || !to) {
        throw UsageError("the range needs both --from and --to");
    }
    if (settings.LineBuffered) {
        out.SetLineBuffered();
    }
    EngineContext engine;
    engine.AngleMode = settings.AngleMode;
    LoadFunctions(settings, engine.Functions);
    const auto first = GraphFormula(formulas[0], engine);
    // A null second formula stands for a plain integral. The loop below skips it, and CurveMaker
    // is handed it as it is.
    const auto second = formulas.size() == 2 ? GraphFormula(formulas[1], engine) : nullptr;
    for (const auto& formula : {first, second}) {
        if (formula) {
            CheckFormula(engine, *formula, *from + (*to - *from) / 2);
        }
    }
    // CurveMaker returns a maker, and the extra call makes the one curve needed here. With two
    // formulas the integrand is the first minus the second, so swapping them changes the sign.
    const AreaOutcome outcome = AreaUnder(CurveMaker(engine, first, second)(), *from, *to);
    // A refusal goes to standard error in every format. In text format standard output then stays
    // empty; in csv and json the document has no record.
    if (!outcome.Found) {
        std::cerr << "tsifrant-cli: " << outcome.Refusal << '\n';
    }
    if (settings.OutputFormat == Format::Text) {
        if (outcome.Found) {
            out << AreaText(*outcome.Found);
            out.EndLine();
        }
    } else {
        const DocumentSchema schema = AreaDocument({});
        RecordWriter records(out, settings.OutputFormat, schema.ListName, schema.Columns);
        if (outcome.Found) {
            const Area& area = *outcome.Found;
            std::vector<Cell> record;
            // Four numbers of two cells each and one truth cell make up the nine columns of
            // AreaDocument, in its order.
            AddNumber(record, ToNumberText(*from));
            AddNumber(record, ToNumberText(*to));
            AddNumber(record, ToNumberText(area.Value));
            AddNumber(record, ToNumberText(area.ShownError()));
            record.push_back(TruthCell(area.FifteenDigits()));
            records.Write(record);
        }
        // This command has no progress object and watches for no interruption, so stopped is fixed
        // at false.
        records.Finish({{"stopped", "false"},
                        {"error", outcome.Found ? "null" : JsonString(outcome.Refusal)}});
    }
    // The refusal is returned as a status and not thrown. The document is already closed at this
    // point, and an exception would make the caller write an error document after it.
    return outcome.Found ? 0 : 1;
}

}  // namespace tsifrant::cli
