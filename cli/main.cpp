// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <QCoreApplication>
#include <QtGlobal>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "document_schema.h"
#include "function_file_place.h"
#include "output.h"
#include "records.h"

namespace tsifrant::cli {
namespace {

// Dispatches the command line: main matches the first argument against a table of commands and
// either prints that command's help or hands it to Run. A table row ties together a command's
// entry point, its usage line, its help texts and the function that describes its csv or json
// document. Run calls the entry point, turns exceptions into messages and exit statuses, and
// closes the document with the error when there is one. Results pass through an Output on the
// standard output's descriptor, while help and version texts use std::cout, so a single call uses
// one of the two.
struct Command {
    std::string_view name;
    int (*run)(int argc, char** argv, Output& out);
    std::string_view usage;
    // The command's own text, then the shared options it takes, then its csv and json schema.
    std::vector<std::string_view> help;
    // Its csv and json document; none for a command without one.
    DocumentSchema (*document)(const DocumentShape& shape) = nullptr;
};

// Each command adds one row here.
const Command commands[] = {
    {"eval",
     RunEval,
     "eval [--radians] [--irrational] [--functions FILE | --no-functions] [--format FORMAT] "
     "[--line-buffered] [EXPRESSION ...]",
     {EvalHelp, FunctionsHelp, FormatHelp, EvalSchema},
     EvalDocument},
    {"solve-eq",
     RunSolveEquation,
     "solve-eq [--min A] [--max B] [--step S] [--round F] [--refine] [--radians] [--functions "
     "FILE | --no-functions] [--format FORMAT] [--line-buffered] LEFT RIGHT",
     {ScanHelp, SolveEquationHelp, FunctionsHelp, FormatHelp, SolveEquationSchema},
     SolveEquationDocument},
    {"solve-ineq",
     RunSolveInequality,
     "solve-ineq [--min A] [--max B] [--step S] [--relation R] [--refine] [--radians] "
     "[--functions FILE | --no-functions] [--format FORMAT] [--line-buffered] LEFT RIGHT",
     {ScanHelp, SolveInequalityHelp, FunctionsHelp, FormatHelp, SolveInequalitySchema},
     SolveInequalityDocument},
    {"derivative",
     RunDerivative,
     "derivative [--radians] [--functions FILE | --no-functions] [--format FORMAT] "
     "[--line-buffered] FORMULA POINT",
     {DerivativeHelp, FunctionsHelp, FormatHelp, DerivativeSchema},
     DerivativeDocument},
    {"plot",
     RunPlot,
     "plot [--scale S] [--cx X] [--cy Y] [--grid] [--radians] [--colour NAME]... [--seed N] "
     "[--functions FILE | --no-functions] -o FILE FORMULA...",
     {PlotHelp, FunctionsHelp}},
    {"points",
     RunPoints,
     "points [--crossings [--refine]] [--scale S] [--cx X] [--cy Y] [--radians] [--functions FILE "
     "| --no-functions] [--format FORMAT] [--line-buffered] FORMULA [FORMULA2]",
     {PointsHelp, FunctionsHelp, FormatHelp, PointsSchema},
     PointsDocument},
    {"extrema",
     RunExtrema,
     "extrema [--min A --max B | --scale S --cx X --cy Y] [--radians] [--functions FILE | "
     "--no-functions] [--format FORMAT] [--line-buffered] FORMULA",
     {ExtremaHelp, FunctionsHelp, FormatHelp, ExtremaSchema},
     ExtremaDocument},
    {"area",
     RunArea,
     "area --from A --to B [--radians] [--functions FILE | --no-functions] [--format FORMAT] "
     "[--line-buffered] FORMULA [FORMULA2]",
     {AreaHelp, FunctionsHelp, FormatHelp, AreaSchema},
     AreaDocument},
};

// Takes the stream as a parameter because the same text is an answer when help was asked for, on
// standard output, and part of an error message otherwise, on standard error.
void Overview(std::ostream& out) {
    out << "Цифрант without its window: the window's own procedures on the command line.\n"
           "Usage: tsifrant-cli COMMAND [OPTION...] [OPERAND...]\n"
           "       tsifrant-cli COMMAND --help\n"
           "       tsifrant-cli --version\n"
           "Commands:\n";
    for (const Command& command : commands) {
        out << "  tsifrant-cli " << command.usage << '\n';
    }
    out << "Exit status: 0 when every result is an answer, 1 when any result is an error, 2 for\n"
           "a usage error or a file that cannot be read or written; 130 when Ctrl+C stopped a\n"
           "scan (143 for SIGTERM, 129 for SIGHUP, which stop it the same way).\n";
}

// The parts are printed in the order of the table row with nothing put between them, so each text
// has to bring its own line ends.
void Help(const Command& command) {
    std::cout << "Usage: tsifrant-cli " << command.usage << "\n\n";
    for (const std::string_view part : command.help) {
        std::cout << part;
    }
}

// Nothing but results and errors reaches the terminal: Qt's own notes and warnings (such as
// the one about a missing XDG_RUNTIME_DIR) are dropped; its critical and fatal messages go on.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // A fatal message still ends the program: Qt aborts once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << "tsifrant-cli: " << message.toStdString() << '\n';
    }
}

// Runs one command and returns the exit status of the process. argv[0] must be the command's name,
// as the argument walk starts after it.
int Run(const Command& command, int argc, char** argv) {
    Output out(STDOUT_FILENO);
    // A usage error found before the command reads --format still gets its document.
    const DocumentShape shape = command.document ? ShapeAsked(argc, argv) : DocumentShape{};
    int status = 0;
    std::optional<std::string> failure;
    // UsageError and FileRefusal are both std::exceptions, so their handlers have to come before
    // the general one; behind it, their status 2 would become 1.
    try {
        status = command.run(argc, argv, out);
    } catch (const UsageError& error) {
        std::cerr << "tsifrant-cli: " << command.name << ": " << error.what()
                  << "\nusage: tsifrant-cli " << command.usage << "\nTry 'tsifrant-cli "
                  << command.name << " --help' for more.\n";
        failure = error.what();
        status = 2;
    } catch (const FileRefusal& refusal) {
        std::cerr << "tsifrant-cli: " << refusal.what() << '\n';
        failure = refusal.what();
        status = 2;
    } catch (const std::exception& fault) {
        std::cerr << "tsifrant-cli: " << fault.what() << '\n';
        failure = fault.what();
        status = 1;
    }
    // Only a thrown failure gets an error document. A command that returns a nonzero status, such
    // as eval after a failed line, has finished its own document. A command without a document,
    // such as plot, reports on standard error alone.
    if (failure && command.document) {
        EndDocumentWithError(out, shape.OutputFormat, command.document(shape),
                             {{"stopped", "false"}}, *failure);
    }
    // The output is finished last, after any error document, so that a failed write of either is
    // noticed.
    const std::string writeError = out.Finish();
    if (!writeError.empty()) {
        std::cerr << "tsifrant-cli: cannot write the standard output: " << writeError << '\n';
        // A failed write turns success into 1 but never hides an earlier failure: a usage error
        // keeps its 2.
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace
}  // namespace tsifrant::cli

int main(int argc, char** argv) {
    using namespace tsifrant::cli;
    // This has to come before the first output, since its effect on streams already used is up to
    // the implementation. std::cout then buffers on its own.
    std::ios::sync_with_stdio(false);
    qInstallMessageHandler(QuietQtMessages);
    // Qt builds its per-application paths from this name, so it is set before any command runs.
    // The call is static and needs no application object.
    QCoreApplication::setApplicationName(QString::fromLatin1(tsifrant::ApplicationName));
    if (argc < 2) {
        Overview(std::cerr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        Overview(std::cout);
        // The text may still be in the buffer, so the flush is what shows whether it could be
        // written. A full disk or a closed output gives status 1.
        return std::cout.flush() ? 0 : 1;
    }
    if (name == "--version") {
        std::cout << "tsifrant-cli (Цифрант) " TSIFRANT_VERSION "\n";
        return std::cout.flush() ? 0 : 1;
    }
    for (const Command& command : commands) {
        if (command.name == name) {
            // Shifting by one makes the command's name argv[0]. Help is looked for before the
            // command runs, so it is shown even when the other arguments are wrong.
            if (AsksForHelp(argc - 1, argv + 1)) {
                Help(command);
                return std::cout.flush() ? 0 : 1;
            }
            return Run(command, argc - 1, argv + 1);
        }
    }
    // Reached only when no row of the table bears the name; names must match exactly, case
    // included.
    std::cerr << "tsifrant-cli: unknown command '" << name << "'\n";
    Overview(std::cerr);
    return 2;
}
