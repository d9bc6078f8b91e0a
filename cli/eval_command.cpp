// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "engine_context.h"
#include "expression.h"
#include "lower_case.h"
#include "records.h"
#include "scan_stop.h"

namespace tsifrant::cli {

// Solves expressions one by one, from the operands or else from standard input, and writes one
// answer per input line. RunEval reads the whole command line first, sets up the engine context
// and then hands each numbered line to one Evaluator, whose Finish closes the document and gives
// the exit status. The Evaluator carries state from line to line: the latest good answer, which
// later lines can refer to, and whether any line has failed. A failing expression becomes an
// answer of its own, so the lines after it are still solved.
const std::string_view EvalHelp =
    "Solves each EXPRESSION, or each line of standard input when none is given, as the\n"
    "expression page does, and writes the answer field's text: one output line per input\n"
    "line, error texts included, so that the lines stay paired. Each error is also written to\n"
    "standard error with its line number. A blank line gives a blank line. \"ans\" stands for\n"
    "the latest answer before it (0 before the first), \"pi\" for pi and \"e\" for e.\n"
    "\n"
    "Options:\n"
    "  --radians         trigonometric functions in radians (degrees without it)\n"
    "  --irrational      show answers as fractions and radicals where the window does\n";

const std::string_view EvalSchema =
    "csv columns: line,expression,answer,value,error\n"
    "json: {\"results\":[{\"line\":1,\"expression\":\"1/4\",\"answer\":\"0,25\",\"value\":0.25,"
    "\"error\":false}, ...],\"stopped\":false,\"error\":null}\n"
    "  line: the input line's number (or the operand's); answer: the answer field's exact\n"
    "  text or the error text; value: the answer's value with a decimal point (empty in csv,\n"
    "  null in json, for an error or a blank line); error: true when the answer is an error.\n"
    "  stopped: true when Ctrl+C ended the reading (exit status 130); the document's error:\n"
    "  the message of a refused argument or file that ended the command, or null.\n";

namespace {

// An empty line counts as blank too, since the search then finds nothing. A carriage return does
// not count, so the caller has to strip it first.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

struct Solved {
    std::string Shown;  // the answer field's text, or the failure's message
    std::string Value;  // the number text of the value before presentation
    bool Failed = false;
};

// Solves the expression as the expression page does, on the text as the page's field
// lower-cases it, with the value before presentation for the value fields of csv and json.
Solved Solve(EngineContext& context, const std::string& expression, const LastAnswer& last) {
    // An exception is turned into a failed result here, which keeps one bad line from ending the
    // command. Its message is shown as it stands, while a normal answer is lower-cased; Value then
    // stays empty.
    Solved solved;
    try {
        const SolvedExpression answer = SolveExpression(context, LowerCase(expression), last);
        solved.Shown = LowerCase(answer.Shown);
        solved.Value = answer.Value.Text();
        solved.Failed = answer.IsRefused();
    } catch (const std::exception& failure) {
        solved.Shown = failure.what();
        solved.Failed = true;
    }
    return solved;
}

// Holds the context by reference, so the context must outlive it.
class Evaluator {
  public:
    Evaluator(Output& out, Format format, EngineContext& context)
        : out_(out),
          format_(format),
          context_(context),
          records_(out, format, EvalDocument({}).ListName, EvalDocument({}).Columns) {}

    // Lines must come in input order, because a line may use the answer of one before it. A blank
    // line is not solved and leaves an empty result, which still gives an output line or a record.
    void Line(long long number, const std::string& expression) {
        Solved solved;
        if (!IsBlank(expression)) {
            solved = Solve(context_, expression, last_);
            // A failed or blank line leaves the stored answer alone: after "2+3", then a failing
            // line, "ans*2" still works on 5. The stored text is the value before presentation,
            // not the text shown.
            if (!solved.Failed) {
                last_.Value = solved.Value;
            }
        }
        if (solved.Failed) {
            failed_ = true;
            std::cerr << "tsifrant-cli: line " << number << ": " << solved.Shown << '\n';
        }
        if (format_ == Format::Text) {
            out_ << solved.Shown;
            out_.EndLine();
            return;
        }
        // The cells must follow the columns of EvalDocument: line, expression, then answer and
        // value, both from AddNumber, then error. The expression is recorded as it was typed, not
        // lower-cased.
        std::vector<Cell> record = {WholeCell(number), TextCell(expression)};
        AddNumber(record, solved.Shown, solved.Value);
        record.push_back(TruthCell(solved.Failed));
        records_.Write(record);
    }

    // An interruption outranks failed lines in the exit status. The document's error stays null
    // even when lines failed, since their own records tell of it.
    int Finish(bool stopped) {
        records_.Finish({{"stopped", stopped ? "true" : "false"}, {"error", "null"}});
        return stopped ? StoppedStatus() : failed_ ? 1 : 0;
    }

  private:
    Output& out_;
    Format format_;
    EngineContext& context_;
    RecordWriter records_;
    LastAnswer last_;  // what «ans» stands for: the latest answer of a line before
    bool failed_ = false;
};

}  // namespace

int RunEval(int argc, char** argv, Output& out) {
    EngineContext context;
    CommonSettings settings;
    std::vector<std::string> expressions;
    Arguments arguments(argc, argv);
    // Nothing is solved until all arguments are read, so an option given after an expression
    // applies to it as well, and a bad option is refused before any answer is written.
    while (arguments.Next()) {
        if (!arguments.IsOption()) {
            expressions.emplace_back(arguments.Current());
        } else if (arguments.Current() == "--irrational") {
            arguments.TakesNoValue();
            context.IrrationalProcessing = true;
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = true}, settings)) {
            arguments.RejectOption();
        }
    }
    context.AngleMode = settings.AngleMode;
    LoadFunctions(settings, context.Functions);
    if (settings.LineBuffered) {
        out.SetLineBuffered();
    }
    Evaluator evaluator(out, settings.OutputFormat, context);
    // Ctrl+C ends the reading after the line at hand; the lines read before keep their answers.
    const Interruption interruption(expressions.empty());
    if (!expressions.empty()) {
        long long number = 0;
        // With operands present standard input is never read, and an operand's place, counted from
        // 1, serves as its line number.
        for (const std::string& expression : expressions) {
            if (interruption.Received()) {
                break;
            }
            evaluator.Line(++number, expression);
        }
    } else {
        std::string line;
        long long number = 0;
        while (!interruption.Received() && std::getline(std::cin, line)) {
            // Input with CRLF line ends keeps its carriage return after getline. Left in place, it
            // would reach the expression and make an empty line look filled.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            evaluator.Line(++number, line);
        }
    }
    return evaluator.Finish(interruption.Received());
}

}  // namespace tsifrant::cli
