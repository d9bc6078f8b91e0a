// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <filesystem>
#include <system_error>

#include "function_file.h"
#include "function_file_place.h"

namespace tsifrant::cli {

// Walks a command's arguments, turns the options shared by the commands into CommonSettings and
// loads the user functions those settings choose. A command loops on Arguments::Next, handles its
// own options, offers the others to ReadSharedOption and calls LoadFunctions once the loop is
// over. FormatAsked and AsksForHelp make separate passes over the same arguments, so they do not
// disturb that loop. Arguments hands out views into argv, which must outlive them.
const std::string_view FunctionsHelp =
    "  --functions FILE  read the user functions from FILE (a file the window saves);\n"
    "                    a missing or unreadable FILE is an error\n"
    "  --no-functions    use no user functions\n"
    "                    without either, the user's own function file is used when it exists\n";

const std::string_view FormatHelp =
    "  --format FORMAT   text (as the window shows it), csv (a header, then one record a\n"
    "                    line) or json (one document)\n"
    "  --line-buffered   write each line at once, also into a pipe (for use as a coprocess)\n";

Arguments::Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}

bool Arguments::Next() {
    // Dropped first, so that a value attached to the previous option cannot pass to this argument.
    attached_.reset();
    if (++index_ >= argc_) {
        return false;
    }
    current_ = argv_[index_];
    // The first "--" is swallowed and the argument after it returned in its place. The flag is
    // then set, so the call recurses once at most and a second "--" is an ordinary operand.
    if (!operandsOnly_ && current_ == "--") {
        operandsOnly_ = true;
        return Next();
    }
    if (IsOption()) {
        // The split is at the first "=": "--functions=a=b" gives the option "--functions" and the
        // value "a=b". "--functions=" attaches an empty value, which still counts as given.
        if (const std::size_t equals = current_.find('='); equals != std::string_view::npos) {
            attached_ = current_.substr(equals + 1);
            current_ = current_.substr(0, equals);
        }
    }
    return true;
}

// Apart from "-o", a single dash does not make an option, so "-5" and "-x" pass as operands. A
// formula that begins with two dashes needs "--" before it.
bool Arguments::IsOption() const {
    return !operandsOnly_ && current_.size() > 1 && current_[0] == '-' &&
           (current_[1] == '-' || current_ == "-o");
}

// Without an attached value this consumes the next argument, whatever it looks like: "--format
// --radians" yields "--radians". Call it once per option, because a second call would take yet
// another argument. current_ stays on the option, so later messages still name it.
std::string_view Arguments::Value() {
    if (attached_) {
        return *attached_;
    }
    if (index_ + 1 >= argc_) {
        throw UsageError("option '" + std::string(current_) + "' needs a value");
    }
    return argv_[++index_];
}

void Arguments::RejectOption() const {
    throw UsageError("unknown option '" + std::string(current_) + "'");
}

void Arguments::TakesNoValue() const {
    if (attached_) {
        throw UsageError("option '" + std::string(current_) + "' takes no value");
    }
}

// Returns false without consuming anything when the option is not one the command takes, which
// leaves the caller free to reject it. Of --functions and --no-functions the last one given wins,
// as each clears what the other set.
bool ReadSharedOption(Arguments& arguments, SharedOptions options, CommonSettings& settings) {
    const std::string_view option = arguments.Current();
    if (option == "--radians") {
        arguments.TakesNoValue();
        settings.AngleMode = Radians;
    } else if (options.Functions && option == "--functions") {
        settings.FunctionFile = std::string(arguments.Value());
        settings.NoFunctions = false;
    } else if (options.Functions && option == "--no-functions") {
        arguments.TakesNoValue();
        settings.NoFunctions = true;
        settings.FunctionFile.reset();
    } else if (options.Formats && option == "--format") {
        const std::string_view name = arguments.Value();
        if (name == "text") {
            settings.OutputFormat = Format::Text;
        } else if (name == "csv") {
            settings.OutputFormat = Format::Csv;
        } else if (name == "json") {
            settings.OutputFormat = Format::Json;
        } else {
            throw UsageError("--format takes text, csv or json, not '" + std::string(name) + "'");
        }
    } else if (options.Formats && option == "--line-buffered") {
        arguments.TakesNoValue();
        settings.LineBuffered = true;
    } else {
        return false;
    }
    return true;
}

Format FormatAsked(int argc, char** argv) {
    Arguments arguments(argc, argv);
    try {
        while (arguments.Next()) {
            if (arguments.IsOption() && arguments.Current() == "--format") {
                CommonSettings settings;
                // A missing or unknown format name throws here and ends in Text below; the
                // command's own pass over the arguments is what reports it.
                ReadSharedOption(arguments, {.Formats = true}, settings);
                return settings.OutputFormat;
            }
        }
    } catch (const UsageError&) {
    }
    return Format::Text;
}

bool AsksForHelp(int argc, char** argv) {
    for (int n = 1; n < argc; ++n) {
        const std::string_view argument = argv[n];
        if (argument == "--") {
            return false;
        }
        if (argument == "--help") {
            return true;
        }
    }
    return false;
}

void LoadFunctions(const CommonSettings& settings, OperatorTable& table) {
    if (settings.NoFunctions) {
        return;
    }
    std::filesystem::path file;
    if (settings.FunctionFile) {
        file = *settings.FunctionFile;
        std::error_code error;
        // The error_code overload reports a failure without throwing, so it can be worded as a
        // FileRefusal. Only a file named by the user is tested, and links are followed: a
        // directory or a pipe is refused before loading starts.
        const std::filesystem::file_status status = std::filesystem::status(file, error);
        if (error) {
            throw FileRefusal("Cannot open file \"" + file.string() + "\": " + error.message());
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw FileRefusal("Cannot open file \"" + file.string() + "\": not a regular file");
        }
    } else {
        file = FunctionFileLocation();
    }
    const LoadResult loaded = LoadOperatorTable(table, file);
    if (!loaded.Error.empty()) {
        throw FileRefusal(loaded.Error);
    }
}

}  // namespace tsifrant::cli
