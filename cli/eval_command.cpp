#include <QString>

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "engine_context.h"
#include "expression.h"
#include "function_file.h"

namespace tsifrant::cli {
namespace {

// The expression and answer fields turn every letter into lower case, Cyrillic included.
std::string LowerCase(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

int EvalUsage() {
    std::cerr << "usage: tsifrant-cli eval [--radians] [--irrational] [--functions FILE] "
                 "[EXPRESSION ...]\n";
    return 2;
}

// Solves one expression as the expression page does and prints the answer field's text, or
// the message of the failure that abandoned the solve. Returns false for such a failure.
bool SolveLine(EngineContext& context, const std::string& expression) {
    try {
        std::cout << LowerCase(SolveExpression(context, LowerCase(expression))) << '\n';
        std::cout.flush();
        return true;
    } catch (const std::exception& failure) {
        std::cout << failure.what() << '\n';
        std::cout.flush();
        return false;
    }
}

}  // namespace

int RunEval(int argc, char** argv) {
    EngineContext context;
    std::vector<std::string> expressions;
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--radians") {
            context.AngleMode = Radians;
        } else if (argument == "--irrational") {
            context.IrrationalProcessing = true;
        } else if (argument == "--functions") {
            if (++n == argc) {
                return EvalUsage();
            }
            const LoadResult loaded = LoadOperatorTable(context.Operators, argv[n]);
            if (!loaded.Error.empty()) {
                std::cerr << "tsifrant-cli: " << loaded.Error << '\n';
                return 2;
            }
        } else if (argument == "--") {
            expressions.insert(expressions.end(), argv + n + 1, argv + argc);
            break;
        } else if (argument.size() > 2 && argument.substr(0, 2) == "--") {
            std::cerr << "tsifrant-cli: unknown option '" << argument << "'\n";
            return EvalUsage();
        } else {
            expressions.emplace_back(argument);
        }
    }
    bool allSolved = true;
    if (!expressions.empty()) {
        for (const std::string& expression : expressions) {
            allSolved = SolveLine(context, expression) && allSolved;
        }
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            allSolved = SolveLine(context, line) && allSolved;
        }
    }
    return allSolved ? 0 : 1;
}

}  // namespace tsifrant::cli
