#include <cstring>
#include <iostream>
#include <string_view>

#include "commands.h"

namespace {

struct Command {
    std::string_view name;
    int (*run)(int argc, char** argv);  // argv[0] is the command's name
    std::string_view usage;
};

// Each command adds one row here.
constexpr Command commands[] = {
    {"eval", tsifrant::cli::RunEval,
     "eval [--radians] [--irrational] [--functions FILE] [EXPRESSION ...]"},
    {"solve-eq", tsifrant::cli::RunSolveEquation, tsifrant::cli::SolveEquationUsage},
    {"solve-ineq", tsifrant::cli::RunSolveInequality, tsifrant::cli::SolveInequalityUsage},
    {"derivative", tsifrant::cli::RunDerivative, tsifrant::cli::DerivativeUsage},
    {"plot", tsifrant::cli::RunPlot, tsifrant::cli::PlotUsage},
    {"points", tsifrant::cli::RunPoints, tsifrant::cli::PointsUsage},
};

int Usage(std::ostream& out) {
    out << "Цифрант, headless companion.\nUsage: tsifrant-cli COMMAND ...\nCommands:\n";
    for (const Command& command : commands) {
        out << "  tsifrant-cli " << command.usage << '\n';
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return Usage(std::cerr);
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        Usage(std::cout);
        return 0;
    }
    for (const Command& command : commands) {
        if (command.name == name) {
            return command.run(argc - 1, argv + 1);
        }
    }
    std::cerr << "tsifrant-cli: unknown command '" << name << "'\n";
    return Usage(std::cerr);
}
