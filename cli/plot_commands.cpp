#include <QGuiApplication>
#include <QString>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "engine_context.h"
#include "graph_commands.h"
#include "number_text.h"
#include "picture_export.h"
#include "plot_state.h"
#include "points.h"

namespace tsifrant::cli {
namespace {

// A command line that names an unknown option, lacks a value or has the wrong operands.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A refusal the window would show in a message box.
class Refusal : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The graph page's formula field turns every letter into lower case, Cyrillic included.
std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

struct PlotCommand {
    plot::PlotView View;
    int AngleMode = Degrees;
    bool Crossings = false;
    QString Output;
    std::vector<std::string> Formulas;
};

std::int32_t ReadCentre(std::string_view text) {
    const std::optional<std::int32_t> centre = plot::RoundedCentre(ReadNumber(text));
    if (!centre) {
        throw Refusal(std::string(plot::CentreOutOfRangeMessage));
    }
    return *centre;
}

// Reads the options of both commands; plotting tells which of --grid, -o and --crossings
// belong. Throws UsageError, ConversionError or ArithmeticFault for a bad number, or Refusal.
PlotCommand ParsePlotCommand(int argc, char** argv, bool plotting) {
    PlotCommand command;
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        const auto value = [&]() -> std::string_view {
            if (++n == argc) {
                throw UsageError(std::string(argument) + " needs a value");
            }
            return argv[n];
        };
        if (argument == "--scale") {
            command.View.Scale = plot::ReadScale(value());
        } else if (argument == "--cx") {
            command.View.CentreX = ReadCentre(value());
        } else if (argument == "--cy") {
            command.View.CentreY = ReadCentre(value());
        } else if (argument == "--radians") {
            command.AngleMode = Radians;
        } else if (plotting && argument == "--grid") {
            command.View.BackgroundMode = plot::Grid;
        } else if (plotting && argument == "-o") {
            command.Output = QString::fromUtf8(value().data());
        } else if (!plotting && argument == "--crossings") {
            command.Crossings = true;
        } else if (argument == "--") {
            command.Formulas.insert(command.Formulas.end(), argv + n + 1, argv + argc);
            break;
        } else if (argument.starts_with("--")) {
            throw UsageError("unknown option '" + std::string(argument) + "'");
        } else {
            command.Formulas.emplace_back(argument);
        }
    }
    for (std::string& formula : command.Formulas) {
        formula = LowerCase(formula);
    }
    return command;
}

// Runs a command with the offscreen platform (labels need a QGuiApplication, not a display),
// turning failures into the exit status: 1 for a fault or refusal, 2 for bad usage.
template <typename Body>
int RunHeadless(char** argv, std::string_view usage, Body body) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int appArgc = 1;
    QGuiApplication application(appArgc, argv);
    try {
        return body();
    } catch (const UsageError& failure) {
        std::cerr << "tsifrant-cli: " << failure.what() << "\nusage: tsifrant-cli " << usage
                  << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}

// The plot state with the command's view and a session whose messages are refusals.
struct Plotter {
    EngineContext Engine;
    plot::PlotState State;
    plot::PlotSession Session{
        Engine, State, {}, [](const std::string& message) { throw Refusal(message); }};

    explicit Plotter(const PlotCommand& command) {
        Engine.AngleMode = command.AngleMode;
        State.RecordedAngleMode = command.AngleMode;
        State.View = command.View;
    }
};

}  // namespace

int RunPlot(int argc, char** argv) {
    return RunHeadless(argv, PlotUsage, [&] {
        const PlotCommand command = ParsePlotCommand(argc, argv, true);
        if (command.Output.isEmpty() || command.Formulas.empty()) {
            throw UsageError("an output file and at least one formula are needed");
        }
        if (command.Formulas.size() > plot::GraphSlots) {
            throw UsageError("at most twelve formulas");
        }
        Plotter plotter(command);
        for (const std::string& formula : command.Formulas) {
            plot::StoreGraph(plotter.State, formula);
        }
        plot::DrawAllGraphs(plotter.Session);
        const bool png = command.Output.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive);
        plot::WriteImage(plotter.State.Picture.Image(), command.Output, png ? "PNG" : "BMP");
        return 0;
    });
}

int RunPoints(int argc, char** argv) {
    return RunHeadless(argv, PointsUsage, [&] {
        const PlotCommand command = ParsePlotCommand(argc, argv, false);
        if (command.Formulas.size() != 1) {
            throw UsageError("one formula is needed");
        }
        Plotter plotter(command);
        plotter.State.Graphs.Slot(1).FormulaText = command.Formulas.front();
        const std::vector<std::string> lines =
            command.Crossings ? plot::FindAxisCrossings(plotter.Session, 1).value()
                              : plot::ListAllPoints(plotter.Session, 1);
        for (const std::string& line : lines) {
            std::cout << line << '\n';
        }
        return 0;
    });
}

}  // namespace tsifrant::cli
