// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "drawing_log.h"
#include "engine_context.h"
#include "faults.h"
#include "graph_colours.h"
#include "graph_commands.h"
#include "lower_case.h"
#include "number_text.h"
#include "picture_export.h"
#include "plot_state.h"
#include "points.h"
#include "records.h"
#include "refined_crossings.h"
#include "scan_stop.h"
#include "smooth_export.h"
#include "smooth_scene.h"
#include "work_progress.h"

namespace tsifrant::cli {

// Runs two commands over the same plotting code: one draws formulas into a picture, the other
// lists a graph's points or crossings as text, csv or json. Both read their options into one
// PlotCommand, start an offscreen Qt application, build a Plotter from the command, fill its graph
// slots from 1 upwards and hand its session to the drawing or listing functions. Both bodies run
// inside WithRefusals, which turns the plotting code's exceptions into the command line's own. A
// picture is finished in memory before it is written; a listing writes what it found first and
// only then reports a fault.
const std::string_view PlotHelp =
    "Draws the FORMULAs (in #, at most twelve) on the graph page's 400 x 400 picture, as\n"
    "\"Чертить всё\" draws them, and writes it to FILE. The file name's ending picks the\n"
    "format: .bmp and .png hold the window's picture pixel for pixel, .svg the same drawing\n"
    "as vector lines and text; \"-o -\" writes PNG to standard output. Curves are drawn in\n"
    "radians, as on the graph page.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  -o FILE           the picture's file\n"
    "  --scale S         pixels per unit (the window's scale)\n"
    "  --cx X, --cy Y    the value at the picture's centre\n"
    "  --grid            a grid in place of the axes\n"
    "  --radians         the value of a vertical line (=FORMULA) in radians, as the window\n"
    "                    keeps it when added with radians chosen (degrees without it)\n"
    "  --colour NAME     the colour of the next formula, one per formula in order: Карасный,\n"
    "                    Чёрный, Зелёный, \"Тём. Синий\", Салатовый, Синий, Пурпурный,\n"
    "                    Голубой or Бардовый; formulas without one get a colour at random,\n"
    "                    one that no formula before has while any of the nine is free\n"
    "  --seed N          start the random colours from N (0 to 4294967295), so that the\n"
    "                    same command gives the same picture\n"
    "\n"
    "With --smooth, the picture of the window \"Большой график\" instead: anti-aliased curves\n"
    "sampled at each pixel column, round ticks, of any size; .png, .svg (curves in value\n"
    "coordinates) or .pdf:\n"
    "  --smooth          the big graph's picture\n"
    "  --size WxH        its width and height in pixels (800x800 without it)\n"
    "  --x-range A,B     the x values at its left and right edges (without it, the page's\n"
    "                    view from --scale and --cx); A;B where the numbers have commas\n"
    "  --y-range C,D     the y values at its bottom and top edges (from --scale and --cy)\n"
    "  --legend          the legend of the formulas in their colours and line styles\n";

// The options named here need a branch in ParsePlotCommand that is open when plotting is false.
// --radians has no branch of its own there and falls to ReadSharedOption.
const std::string_view PointsHelp =
    "Lists the points the graph page's picture shows of FORMULA (in #), as \"Все точки\"\n"
    "does, or with --crossings the points where the graph crosses the x axis. Curves are\n"
    "evaluated in radians, as on the graph page.\n"
    "\n"
    "Options (numbers with a decimal comma or point):\n"
    "  --crossings       only the crossings with the x axis\n"
    "  --refine          with --crossings, after the pixel listing a second one, under its\n"
    "                    own heading: each crossing within the picture's x range refined to\n"
    "                    fifteen digits, \"x  y\" with y the formula's value there (a touch\n"
    "                    of the axis followed by two blanks and \"касание\"); sign changes\n"
    "                    are looked for at four points a column, and poles and jumps are no\n"
    "                    crossings\n"
    "  --crossings FORMULA FORMULA2\n"
    "                    where the two graphs cross within the picture's x range, refined\n"
    "                    as --refine does, y being FORMULA's value there (only this listing:\n"
    "                    the pixels show no crossings of two graphs)\n"
    "  --scale S         pixels per unit (the window's scale)\n"
    "  --cx X, --cy Y    the value at the picture's centre\n"
    "  --radians         the value of a vertical line (=FORMULA) in radians, as the window\n"
    "                    keeps it when added with radians chosen (degrees without it)\n";

// Describes what WritePointRecords and RefinedJson write, so a change to a column, a kind or a
// closing member has to be made here as well.
const std::string_view PointsSchema =
    "csv columns: x,x_value,y,y_value\n"
    "json: {\"points\":[{\"x\":\"-0,4\",\"x_value\":-0.4,\"y\":\"0,16\",\"y_value\":0.16}, "
    "...],\"stopped\":false,\"error\":null}\n"
    "  x, y: the exact texts the list shows; x_value, y_value: the same with a decimal point;\n"
    "  stopped: true when Ctrl+C ended it (exit status 130); error: the message of a fault or\n"
    "  a refused argument that ended it, or null.\n"
    "with --refine, csv columns: x,x_value,y,y_value,kind (kind pixel for the pixel listing,\n"
    "  then crossing or touch for the refined crossings); json adds after points\n"
    "  \"refined\":[{\"x\":\"3,14159265358979\",\"x_value\":3.14159265358979,"
    "\"y\":\"1,61923086181904E-13\",\n"
    "  \"y_value\":1.61923086181904E-13,\"kind\":\"crossing\"}, ...] in increasing order. Two\n"
    "  formulas give the refined records alone: csv the same columns, json {\"refined\":[...],\n"
    "  \"stopped\":false,\"error\":null}.\n";

namespace {

// A refusal the window would show in a message box; on the command line, a bad value.
class Refusal : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the number first and rounds it afterwards. A value for which RoundedCentre has no 32-bit
// result becomes a Refusal with the window's message, not a clamped centre.
std::int32_t ReadCentre(std::string_view text) {
    const std::optional<std::int32_t> centre = plot::RoundedCentre(ReadNumber(text));
    if (!centre) {
        throw Refusal(std::string(plot::CentreOutOfRangeMessage));
    }
    return *centre;
}

plot::ColourValue ReadColour(std::string_view name) {
    // The names are Cyrillic, so the comparison goes through QString, which folds case by Unicode;
    // folding single UTF-8 bytes would not match them. Only case is forgiven: ё and е stay
    // different letters.
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const plot::GraphColour& colour : plot::GraphColourTable) {
        const QString known =
            QString::fromUtf8(colour.Name.data(), static_cast<qsizetype>(colour.Name.size()));
        if (known.compare(wanted, Qt::CaseInsensitive) == 0) {
            return colour.Value;
        }
    }
    throw UsageError("--colour takes one of the window's nine colour names, not '" +
                     std::string(name) + "'");
}

std::uint32_t ReadSeed(std::string_view text) {
    std::uint64_t seed = 0;
    // The limit of ten digits keeps the sum below from overflowing: 9999999999 fits easily in 64
    // bits. 4294967296 also passes here and is refused by the comparison with UINT32_MAX. Signs,
    // blanks and an empty text fail at once, and leading zeros count towards the ten.
    const bool digits = !text.empty() && text.size() <= 10 &&
                        text.find_first_not_of("0123456789") == std::string_view::npos;
    if (digits) {
        for (const char digit : text) {
            seed = seed * 10 + static_cast<std::uint64_t>(digit - '0');
        }
    }
    if (!digits || seed > UINT32_MAX) {
        throw UsageError("--seed takes a whole number from 0 to 4294967295, not '" +
                         std::string(text) + "'");
    }
    return static_cast<std::uint32_t>(seed);
}

// The big graph's picture: its size and ranges, where given.
struct SmoothOptions {
    bool On = false;
    bool Legend = false;
    int Width = 800;
    int Height = 800;
    // Left empty, a range keeps the edges that SmoothViewOf derives from the page's view; each
    // axis can be given without the other.
    std::optional<std::pair<long double, long double>> XRange;
    std::optional<std::pair<long double, long double>> YRange;
};

std::pair<int, int> ReadSize(std::string_view text) {
    // The first x separates the two numbers, so \"800x600\" gives 800 and 600, while \"800x600x2\"
    // is refused because its second part, \"600x2\", is not a number to its end.
    const std::size_t cross = text.find_first_of("xX");
    int width = 0;
    int height = 0;
    const auto whole = [](std::string_view digits, int& value) {
        // from_chars takes no leading blank or plus sign and reports a value too large for int as
        // an error. Comparing end with the end of the text refuses trailing characters, and the
        // range check refuses zero and negative sizes.
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        return error == std::errc() && end == digits.end() && value >= 1 && value <= 16384;
    };
    // The test for a missing x has to come first: npos + 1 wraps to 0, and the second part would
    // then be the whole text.
    if (cross == std::string_view::npos || !whole(text.substr(0, cross), width) ||
        !whole(text.substr(cross + 1), height)) {
        throw UsageError("--size takes WIDTHxHEIGHT in pixels, each 1 to 16384, not '" +
                         std::string(text) + "'");
    }
    return {width, height};
}

// "A,B" with numbers in points, "A,B,C,D"'s middle comma for numbers in commas, or "A;B".
std::pair<long double, long double> ReadRange(std::string_view option, std::string_view text) {
    // A semicolon decides the split whatever commas the numbers hold, so it also serves a pair
    // where only one number has a decimal comma.
    std::size_t split = text.find(';');
    if (split == std::string_view::npos) {
        // One comma is the separator itself; three are a separator between two decimal commas, so
        // \"0,5,2,5\" splits at its second comma into 0,5 and 2,5. Two commas, as in \"0,5,2\",
        // could mean 0,5 and 2 or 0 and 5,2, so they are refused along with any other count.
        const auto commas = std::count(text.begin(), text.end(), ',');
        split = text.find(',');
        if (commas == 3) {
            split = text.find(',', split + 1);
        } else if (commas != 1) {
            split = std::string_view::npos;
        }
    }
    if (split == std::string_view::npos) {
        throw UsageError(std::string(option) + " takes two numbers, FROM,TO (or FROM;TO), not '" +
                         std::string(text) + "'");
    }
    const long double from = ReadOptionNumber(option, text.substr(0, split), ReadNumber);
    const long double to = ReadOptionNumber(option, text.substr(split + 1), ReadNumber);
    // Written as a negation so that a NaN, for which every comparison is false, would be refused
    // too. Equal ends are refused, as they span nothing.
    if (!(from < to)) {
        throw UsageError(std::string(option) + ": the first number must be below the second");
    }
    return {from, to};
}

// What the command line asked for, before any engine or picture exists. Colours pairs with
// Formulas by position and may be the shorter one; an empty Output or Seed means that the option
// was not given.
struct PlotCommand {
    plot::PlotView View;
    SmoothOptions Smooth;
    bool Crossings = false;
    bool Refine = false;
    std::optional<std::string> Output;
    std::vector<plot::ColourValue> Colours;
    std::optional<std::uint32_t> Seed;
    CommonSettings Common;
    std::vector<std::string> Formulas;
};

// Reads the options of both commands; plotting tells which of them belong.
PlotCommand ParsePlotCommand(int argc, char** argv, bool plotting) {
    PlotCommand command;
    Arguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string_view option = arguments.Current();
        if (!arguments.IsOption()) {
            // Whatever is not an option is a formula, kept in lower case and in the order given.
            // That order later decides the graph slot and the colour.
            command.Formulas.push_back(LowerCase(option));
        } else if (option == "--scale") {
            command.View.Scale = ReadOptionNumber(option, arguments.Value(), plot::ReadScale);
        } else if (option == "--cx") {
            command.View.CentreX = ReadOptionNumber(option, arguments.Value(), ReadCentre);
        } else if (option == "--cy") {
            command.View.CentreY = ReadOptionNumber(option, arguments.Value(), ReadCentre);
        } else if (plotting && option == "--grid") {
            // The plotting test stands in the condition of each option that belongs to one
            // command, so the other command passes over the branch and treats the option as one it
            // does not know.
            arguments.TakesNoValue();
            command.View.BackgroundMode = plot::Grid;
        } else if (plotting && option == "--smooth") {
            arguments.TakesNoValue();
            command.Smooth.On = true;
        } else if (plotting && option == "--legend") {
            arguments.TakesNoValue();
            command.Smooth.Legend = true;
        } else if (plotting && option == "--size") {
            std::tie(command.Smooth.Width, command.Smooth.Height) = ReadSize(arguments.Value());
        } else if (plotting && option == "--x-range") {
            command.Smooth.XRange = ReadRange(option, arguments.Value());
        } else if (plotting && option == "--y-range") {
            command.Smooth.YRange = ReadRange(option, arguments.Value());
        } else if (plotting && option == "-o") {
            command.Output = std::string(arguments.Value());
        } else if (plotting && option == "--colour") {
            // Colours add up when the option is repeated, whereas a repeated --scale, --seed or -o
            // replaces the value before it.
            command.Colours.push_back(ReadColour(arguments.Value()));
        } else if (plotting && option == "--seed") {
            command.Seed = ReadSeed(arguments.Value());
        } else if (!plotting && option == "--crossings") {
            arguments.TakesNoValue();
            command.Crossings = true;
        } else if (!plotting && option == "--refine") {
            arguments.TakesNoValue();
            command.Refine = true;
        } else if (!ReadSharedOption(arguments, {.Functions = true, .Formats = !plotting},
                                     command.Common)) {
            // Reached when neither a branch above nor ReadSharedOption took the option. The shared
            // output formats are asked for only when listing points, since a picture has no csv or
            // json form.
            arguments.RejectOption();
        }
    }
    return command;
}

// The plot state with the command's view and a session whose messages are refusals.
struct Plotter {
    EngineContext Engine;
    plot::PlotState State;
    // Session is built from Engine and State, and members are initialised in the order they are
    // declared, so both must stay above it.
    plot::PlotSession Session{
        Engine, State, {}, [](const std::string& message) { throw Refusal(message); }};

    explicit Plotter(const PlotCommand& command) {
        Engine.AngleMode = command.Common.AngleMode;
        State.View = command.View;
        if (command.Seed) {
            // Has to happen before the first graph is stored, because formulas without a --colour
            // take theirs at random. Without --seed the generator keeps the state it was made
            // with.
            State.Random.seed(*command.Seed);
        }
        LoadFunctions(command.Common, Engine.Functions);
    }
};

// Answers Stop from the first Ctrl+C on, and remembers that it did.
class StopOnInterruption : public WorkProgress {
  public:
    // Keeps a reference only, so the Interruption must outlive this object; RunPoints declares it
    // first for that reason.
    explicit StopOnInterruption(const Interruption& interruption) : interruption_(interruption) {}

    ProgressAnswer Proceed() override { return latch_.Answer(interruption_.Received()); }

    // Tells whether the work was told to stop, which is not the same as Ctrl+C having arrived:
    // after the last call of Proceed only the Interruption knows of it.
    bool Stopped() const { return latch_.Stopped(); }

  private:
    const Interruption& interruption_;
    StopLatch latch_;
};

// The offscreen platform draws the labels: they need a QGuiApplication, not a display.
struct OffscreenApplication {
    // QGuiApplication keeps a reference to argc for its whole life, so the count is a member,
    // declared before the application to be destroyed after it. The value 1 shows Qt the program's
    // name alone and keeps the command's own options from being read as Qt's.
    int argc = 1;
    // Optional so that its construction can wait until the platform has been chosen in the
    // constructor's body.
    std::optional<QGuiApplication> application;

    explicit OffscreenApplication(char** argv) {
        // Qt picks its platform plugin while the application is constructed, so the variable must
        // be set before emplace. A platform the user has already chosen is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application.emplace(argc, argv);
    }
};

plot::PictureFormat FormatOfFile(const std::string& name) {
    // Standard output has no ending to judge by, so it is settled before the name is looked at.
    // PDF is not among the formats here; callers drawing the big graph ask NamesPdf first.
    if (name == "-") {
        return plot::PictureFormat::Png;
    }
    if (const auto format = plot::FormatOfName(QString::fromStdString(name))) {
        return *format;
    }
    throw UsageError("cannot tell the picture's format from '" + name +
                     "': the file name must end in .bmp, .png or .svg (or give - for PNG on "
                     "standard output)");
}

// Runs the body with the exceptions of the picture turned into the command line's: a refused
// value is a usage error, a refused target or a file that cannot be made a file that cannot be
// written.
template <typename Body>
int WithRefusals(Body body) {
    // Only these three types are translated. A UsageError thrown by the body itself, or the
    // runtime_error with which RunPoints reports a fault, passes through unchanged.
    try {
        return body();
    } catch (const Refusal& refusal) {
        throw UsageError(refusal.what());
    } catch (const plot::PictureTargetRefused& refusal) {
        throw FileRefusal(refusal.what());
    } catch (const plot::PictureFileNotCreated& refusal) {
        throw FileRefusal(refusal.what());
    }
}

// A refined crossing as csv and json write it: x and y, each a text and its value, and its kind.
std::vector<Cell> RefinedRecord(const plot::RefinedCrossing& crossing) {
    // Gives five cells, since AddNumber appends two for each number: x, x_value, y, y_value and
    // kind. RefinedJson and the csv header match them to the column names by position, so the
    // order must not change alone.
    std::vector<Cell> record;
    AddNumber(record, ToNumberText(crossing.X));
    AddNumber(record, ToNumberText(crossing.Y));
    record.push_back(TextCell(crossing.Touch ? "touch" : "crossing"));
    return record;
}

// A json list of the refined crossings, one a line as the records are.
std::string RefinedJson(const std::vector<plot::RefinedCrossing>& refined) {
    // Takes the names from the schema of a refined listing, whose columns include the kind, so
    // that this list and the csv header cannot drift apart.
    const std::vector<std::string_view> names =
        PointsDocument({.Refine = true, .Crossings = true, .Operands = 1}).Columns;
    std::string list = "[";
    for (std::size_t n = 0; n < refined.size(); ++n) {
        const std::vector<Cell> record = RefinedRecord(refined[n]);
        list += n == 0 ? "\n{" : ",\n{";
        for (std::size_t k = 0; k < record.size(); ++k) {
            list += (k == 0 ? "\"" : ",\"") + std::string(names[k]) + "\":" + record[k].Json;
        }
        list += "}";
    }
    // An empty list becomes \"[]\" on one line; otherwise the closing bracket gets a line of its
    // own after the last record.
    return list + (refined.empty() ? "]" : "\n]");
}

// The listings in csv or json. One formula: the points, "x  y" lines after the heading, and
// with refined their crossings, in csv after them with a kind, in json as a list beside them.
// Two formulas: only the refined crossings, as the records.
void WritePointRecords(Output& out, const PlotCommand& command,
                       const std::vector<std::string>& lines, bool twoGraphs,
                       const std::optional<std::vector<plot::RefinedCrossing>>& refined,
                       bool stopped, const std::optional<std::string>& fault) {
    const Format format = command.Common.OutputFormat;
    // Must agree with the columns that PointsDocument chooses for the same command, because the
    // cells of a record are matched to them by position.
    const bool withKind = command.Refine || twoGraphs;
    const DocumentSchema schema =
        PointsDocument({.OutputFormat = format,
                        .Refine = command.Refine,
                        .Crossings = command.Crossings,
                        .Operands = static_cast<int>(command.Formulas.size())});
    RecordWriter records(out, format, schema.ListName, schema.Columns);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        // For \"-0,4  0,16\" the first blank is at 4 and the next text at 6, which gives \"-0,4\"
        // and \"0,16\". A line without a blank is taken whole as x, with an empty y whose value is
        // null in json.
        const std::size_t gap = line.find(' ');
        std::vector<Cell> record;
        AddNumber(record, line.substr(0, gap));
        const std::size_t y = line.find_first_not_of(' ', gap);
        AddNumber(record, y == std::string_view::npos ? "" : line.substr(y));
        if (withKind) {
            record.push_back(TextCell("pixel"));
        }
        records.Write(record);
    }
    std::vector<std::pair<std::string_view, std::string>> closing;
    // Refined crossings follow as records where they share the document's one list: in csv, or
    // when two graphs leave nothing else to list. In json for one formula they become a member of
    // their own, built below.
    if (twoGraphs || format == Format::Csv) {
        for (const plot::RefinedCrossing& crossing :
             refined.value_or(std::vector<plot::RefinedCrossing>{})) {
            records.Write(RefinedRecord(crossing));
        }
    } else if (command.Refine) {
        // The member is written even when the refinement was stopped or failed, so a reader of
        // --refine output finds the list in either case.
        closing.emplace_back("refined", refined ? RefinedJson(*refined) : "[]");
    }
    // These closing members reach json only; RecordWriter::Finish drops them for csv.
    closing.emplace_back("stopped", stopped ? "true" : "false");
    closing.emplace_back("error", fault ? JsonString(*fault) : "null");
    records.Finish(closing);
}

bool NamesPdf(const std::string& name) {
    return QString::fromStdString(name).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// The big graph's picture of the stored graphs, in the format of the file's ending.
QByteArray SmoothContents(Plotter& plotter, const PlotCommand& command) {
    const SmoothOptions& smooth = command.Smooth;
    // Starts from the page's view and replaces only the edges that were given, so --x-range alone
    // leaves the y edges to --scale and --cy.
    plot::SmoothView view = plot::SmoothViewOf(plotter.State.View);
    if (smooth.XRange) {
        std::tie(view.XFrom, view.XTo) = *smooth.XRange;
    }
    if (smooth.YRange) {
        std::tie(view.YFrom, view.YTo) = *smooth.YRange;
    }
    // Checked once both ranges are in place, and before any sampling, since an edge may come from
    // the page's view as well as from an option.
    if (!plot::IsUsable(view)) {
        throw UsageError("the x and y ranges must each span at least 10^-12 of their values");
    }
    plot::SmoothScene scene = plot::GraphScene(plotter.Engine, plotter.State.Graphs, view);
    scene.Grid = command.View.BackgroundMode == plot::Grid;
    scene.Legend = smooth.Legend;
    const QSize size(smooth.Width, smooth.Height);
    // PDF has to be tested first, because FormatOfFile has no answer for it and would refuse the
    // name.
    if (NamesPdf(*command.Output)) {
        return plot::SmoothPdf(scene, size);
    }
    if (FormatOfFile(*command.Output) == plot::PictureFormat::Svg) {
        return plot::SmoothSvg(scene, size);
    }
    const char* format =
        FormatOfFile(*command.Output) == plot::PictureFormat::Bitmap ? "BMP" : "PNG";
    return plot::EncodeImage(plot::SmoothImage(scene, size), format);
}

}  // namespace

int RunPlot(int argc, char** argv, Output& out) {
    return WithRefusals([&] {
        const PlotCommand command = ParsePlotCommand(argc, argv, true);
        // SmoothContents and the code below dereference Output without a test and rely on this
        // check.
        if (!command.Output || command.Formulas.empty()) {
            throw UsageError("an output file (-o FILE) and at least one formula are needed");
        }
        if (command.Formulas.size() > plot::GraphSlots) {
            throw UsageError("at most twelve formulas");
        }
        if (command.Colours.size() > command.Formulas.size()) {
            throw UsageError("more --colour options than formulas");
        }
        // Asked before anything is drawn, so that a refused target costs no work. Standard output
        // is no file and skips it.
        if (*command.Output != "-") {
            plot::CheckPictureTarget(QString::fromStdString(*command.Output));
        }
        const bool smoothPdf = command.Smooth.On && NamesPdf(*command.Output);
        // PictureFormat has no PDF, so PNG fills the variable for it; SmoothContents looks at the
        // name again and does not use this value. For other names the call also refuses an unknown
        // ending before the drawing starts.
        const plot::PictureFormat format =
            smoothPdf ? plot::PictureFormat::Png : FormatOfFile(*command.Output);
        if (!command.Smooth.On &&
            (command.Smooth.Legend || command.Smooth.XRange || command.Smooth.YRange)) {
            throw UsageError("--legend, --x-range and --y-range draw the big graph: give --smooth");
        }
        // Must exist before the drawing, whose labels need it, and stay alive until the picture is
        // encoded.
        OffscreenApplication application(argv);
        Plotter plotter(command);
        for (std::size_t n = 0; n < command.Formulas.size(); ++n) {
            const std::string& formula = command.Formulas[n];
            plot::StoreGraph(plotter.State, formula, plotter.Engine.AngleMode);
            if (n < command.Colours.size()) {
                // Slots count from 1 and formulas from 0, so formula 0 has slot 1. StoreGraph has
                // already given the graph a colour; the chosen one replaces it both in the slot
                // and in its line of the list, which have to agree.
                const int slot = static_cast<int>(n) + 1;
                plotter.State.Graphs.Slot(slot).PenColour = command.Colours[n];
                plotter.State.Graphs.Line(slot) = plot::GraphLine(formula, command.Colours[n]);
            }
        }
        plot::DrawingLog log;
        if (format == plot::PictureFormat::Svg) {
            // The log has to be attached before DrawAllGraphs, as the svg is made from what is
            // recorded while drawing.
            plotter.State.Picture.SetLog(&log);
        }
        QByteArray contents;
        if (command.Smooth.On) {
            contents = SmoothContents(plotter, command);
        } else {
            plot::DrawAllGraphs(plotter.Session);
            contents = plot::PictureContents(plotter.State.Picture, format);
        }
        // Reached only with the complete contents in hand, so a fault while drawing leaves no
        // partial picture behind.
        if (*command.Output == "-") {
            out << std::string_view(contents.constData(),
                                    static_cast<std::size_t>(contents.size()));
        } else {
            plot::WritePictureFile(contents, QString::fromStdString(*command.Output));
        }
        return 0;
    });
}

int RunPoints(int argc, char** argv, Output& out) {
    return WithRefusals([&] {
        const PlotCommand command = ParsePlotCommand(argc, argv, false);
        // Two formulas are accepted only together with --crossings; --refine then changes nothing,
        // as such crossings are always refined.
        const bool twoGraphs = command.Formulas.size() == 2 && command.Crossings;
        if (command.Formulas.size() != 1 && !twoGraphs) {
            throw UsageError("one formula is needed, or two with --crossings");
        }
        if (command.Refine && !command.Crossings) {
            throw UsageError("--refine refines the crossings: give --crossings too");
        }
        if (command.Common.LineBuffered) {
            // Set before the first byte is written, so that the whole listing goes out line by
            // line.
            out.SetLineBuffered();
        }
        OffscreenApplication application(argv);
        Plotter plotter(command);
        for (std::size_t n = 0; n < command.Formulas.size(); ++n) {
            // Fills the slots directly and not through StoreGraph: no colour is drawn at random,
            // and the listing functions below can name the graphs by the numbers 1 and 2.
            plotter.State.Graphs.Slot(static_cast<int>(n) + 1) =
                plot::Graph{command.Formulas[n], plot::Black, plotter.Engine.AngleMode};
        }
        // Ctrl+C ends the trace of the crossings where it stands, the list after it.
        const Interruption interruption;
        StopOnInterruption progress(interruption);
        plotter.Session.Progress = &progress;
        // These three are declared outside the try so that whatever was found before a fault can
        // still be written. A fault in the refinement leaves the pixel listing in lines intact.
        std::vector<std::string> lines;
        std::optional<std::vector<plot::RefinedCrossing>> refined;
        std::optional<std::string> fault;
        try {
            if (!twoGraphs) {
                if (!command.Crossings) {
                    lines = plot::ListAllPoints(plotter.Session, 1);
                } else if (auto found = plot::FindAxisCrossings(plotter.Session, 1)) {
                    lines = std::move(*found);
                }
            }
            // Once the first pass has been stopped the refinement is not begun. For one formula
            // without --refine there is nothing to do, and found is empty.
            if (!progress.Stopped()) {
                auto found = twoGraphs        ? plot::RefineGraphCrossings(plotter.Session, 1, 2)
                             : command.Refine ? plot::RefineAxisCrossings(plotter.Session, 1)
                                              : std::nullopt;
                // A refinement during which the stop came is dropped whole, so a listing does not
                // pass off part of the crossings as all of them.
                if (found && !progress.Stopped()) {
                    refined = std::move(found);
                }
            }
        } catch (const ConversionError& failure) {
            fault = failure.what();
        } catch (const ArithmeticFault& failure) {
            fault = failure.what();
        }
        // Asks the Interruption and not progress, so a Ctrl+C that came after the last step of the
        // work still counts for the document and the exit status.
        const bool stopped = interruption.Received();
        if (command.Common.OutputFormat == Format::Text) {
            if (refined) {
                const std::vector<std::string> more = plot::RefinedCrossingLines(*refined);
                lines.insert(lines.end(), more.begin(), more.end());
            }
            for (const std::string& line : lines) {
                out << line;
                out.EndLine();
            }
        } else {
            WritePointRecords(out, command, lines, twoGraphs, refined, stopped, fault);
        }
        if (fault) {
            // Thrown only after the output has been written. In json the document is already
            // closed with the same message by then, and marked as ended, so EndDocumentWithError
            // would add nothing to it.
            throw std::runtime_error(*fault);
        }
        // A fault takes precedence over a stop, because the throw above comes first.
        return stopped ? StoppedStatus() : 0;
    });
}

}  // namespace tsifrant::cli
