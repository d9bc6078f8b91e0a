#include <unistd.h>

#include <QString>

#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "derivative.h"
#include "engine_context.h"
#include "equation_solver.h"
#include "faults.h"
#include "inequality_solver.h"
#include "number_text.h"
#include "relation.h"
#include "scan_settings.h"

namespace tsifrant::cli {
namespace {

// A command line that names an unknown option, lacks a value or has the wrong operands.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The solver page's formula fields turn every letter into lower case, Cyrillic included.
std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

std::int32_t ReadRoundingFactor(std::string_view text) {
    const long double factor = ReadNumber(text);
    if (factor != std::trunc(factor) || factor < std::numeric_limits<std::int32_t>::min() ||
        factor > std::numeric_limits<std::int32_t>::max()) {
        throw UsageError("--round takes a whole 32-bit number, not '" + std::string(text) + "'");
    }
    return static_cast<std::int32_t>(factor);
}

struct ScanCommand {
    ScanSettings Settings;
    RelationCode Relation = RelationCode::Greater;
    int AngleMode = Degrees;
    std::vector<std::string> Formulas;
};

// Reads the options and the two formulas; with_relation tells the inequality's options from
// the equation's. Throws UsageError, or ConversionError / ArithmeticFault for a bad number.
ScanCommand ParseScanCommand(int argc, char** argv, bool with_relation) {
    ScanCommand command;
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--") {
            command.Formulas.insert(command.Formulas.end(), argv + n + 1, argv + argc);
            break;
        }
        if (argument == "--radians") {
            command.AngleMode = Radians;
            continue;
        }
        if (!argument.starts_with("--")) {
            command.Formulas.emplace_back(argument);
            continue;
        }
        const bool takes_value = argument == "--min" || argument == "--max" ||
                                 argument == "--step" ||
                                 argument == (with_relation ? "--relation" : "--round");
        if (!takes_value) {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        }
        if (++n == argc) {
            throw UsageError(std::string(argument) + " needs a value");
        }
        const std::string_view value = argv[n];
        if (argument == "--min") {
            command.Settings.ScanMin = ReadSetting(value);
        } else if (argument == "--max") {
            command.Settings.ScanMax = ReadSetting(value);
        } else if (argument == "--step") {
            command.Settings.ScanStep = ReadSetting(value);
        } else if (argument == "--round") {
            command.Settings.RoundingFactor = ReadRoundingFactor(value);
        } else {
            const std::optional<RelationCode> relation = RelationFromSign(value);
            if (!relation) {
                throw UsageError("--relation takes >, <, >= or <=, not '" + std::string(value) +
                                 "'");
            }
            command.Relation = *relation;
        }
    }
    if (command.Formulas.size() != 2) {
        throw UsageError("give the left and the right side");
    }
    return command;
}

// Shows the scan's progress on one rewritten line of a terminal, a few times a second.
class TerminalProgress : public ScanProgress {
  public:
    TerminalProgress() : enabled_(isatty(STDERR_FILENO) == 1) {}
    ~TerminalProgress() override {
        if (shown_) {
            std::cerr << '\n';
        }
    }

    void ScanStarted() override {}
    bool StopRequested() override { return false; }
    void ShowProgress(double next_point, std::int64_t remaining) override {
        const auto now = std::chrono::steady_clock::now();
        if (!enabled_ || now - last_shown_ < std::chrono::milliseconds(100)) {
            return;
        }
        last_shown_ = now;
        shown_ = true;
        std::cerr << "\rХод расчёта: " << ToNumberText(next_point)
                  << "  Осталось расчитать: " << ToNumberText(static_cast<long double>(remaining))
                  << "\033[K" << std::flush;
    }

  private:
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point last_shown_{};
};

using Scan = void (*)(EngineContext&, const ScanCommand&, ScanProgress&, std::string&);

int RunScan(int argc, char** argv, bool with_relation, std::string_view usage, Scan scan) {
    std::optional<ScanCommand> command;
    try {
        command = ParseScanCommand(argc, argv, with_relation);
    } catch (const UsageError& error) {
        std::cerr << "tsifrant-cli: " << error.what() << "\nusage: tsifrant-cli " << usage << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    EngineContext engine;
    engine.AngleMode = command->AngleMode;
    std::string answer;
    try {
        TerminalProgress progress;
        scan(engine, *command, progress, answer);
    } catch (const std::exception& failure) {
        std::cout << answer << std::endl;
        std::cerr << failure.what() << '\n';
        return 1;
    }
    std::cout << answer << '\n';
    return 0;
}

}  // namespace

int RunSolveEquation(int argc, char** argv) {
    return RunScan(argc, argv, false, SolveEquationUsage,
                   [](EngineContext& engine, const ScanCommand& command, ScanProgress& progress,
                      std::string& answer) {
                       SolveEquation(engine, LowerCase(command.Formulas[0]),
                                     LowerCase(command.Formulas[1]), command.Settings, progress,
                                     answer);
                   });
}

int RunSolveInequality(int argc, char** argv) {
    return RunScan(argc, argv, true, SolveInequalityUsage,
                   [](EngineContext& engine, const ScanCommand& command, ScanProgress& progress,
                      std::string& answer) {
                       SolveInequality(engine, LowerCase(command.Formulas[0]),
                                       LowerCase(command.Formulas[1]), command.Relation,
                                       command.Settings, progress, answer);
                   });
}

int RunDerivative(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tsifrant-cli " << DerivativeUsage << '\n';
        return 2;
    }
    EngineContext engine;
    try {
        // The formula field of the derivative page keeps the letter case as typed.
        std::cout << DerivativeAtPoint(engine, argv[1], argv[2]) << '\n';
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace tsifrant::cli
