// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine_context.h"

namespace tsifrant::cli {

// A command line that names an unknown option, lacks a value, gives a value that cannot be
// read or has the wrong operands: exit status 2.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file named on the command line that cannot be read or written: exit status 2.
class FileRefusal : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Format { Text, Csv, Json };

// Which of the options shared by several commands a command takes.
struct SharedOptions {
    bool Functions = false;  // --functions FILE, --no-functions
    bool Formats = false;    // --format, --line-buffered
};

// The values of the shared options.
struct CommonSettings {
    AngleUnit AngleMode = Degrees;  // --radians, which every command takes
    Format OutputFormat = Format::Text;
    bool LineBuffered = false;
    std::optional<std::string> FunctionFile;
    bool NoFunctions = false;
};

// Walks a command's arguments (argv[0] is the command's name). "--name=value" is read as
// "--name value"; after "--" every argument is an operand.
class Arguments {
  public:
    Arguments(int argc, char** argv);

    // Moves to the next argument; false at the end.
    bool Next();
    // The option (without "=value") or the operand at hand.
    std::string_view Current() const { return current_; }
    // True when the argument at hand is an option, not an operand.
    bool IsOption() const;
    // The value of the option at hand; throws UsageError when it has none.
    std::string_view Value();
    // Throws UsageError naming the option at hand as unknown.
    [[noreturn]] void RejectOption() const;
    // Throws UsageError when the option at hand was given a value with "=".
    void TakesNoValue() const;

  private:
    int argc_;
    char** argv_;
    int index_ = 0;
    bool operandsOnly_ = false;
    std::string_view current_;
    std::optional<std::string_view> attached_;
};

// Reads the option at hand when it is one of the shared options the command takes. Throws
// UsageError for a bad value.
bool ReadSharedOption(Arguments& arguments, SharedOptions options, CommonSettings& settings);

// The format that the first --format among a command's arguments names (before any "--"); text
// when none does or its value is no format.
Format FormatAsked(int argc, char** argv);

// True when a command's arguments ask for its help (before any "--").
bool AsksForHelp(int argc, char** argv);

// A number given in an option: the expression fields' number text, with a decimal comma or a
// decimal point. read is the window's reading of the field (ReadNumber, ReadSetting, ...);
// a failure becomes a UsageError naming the option.
template <typename Reader>
auto ReadOptionNumber(std::string_view option, std::string_view text, Reader read) {
    std::string withComma(text);
    for (char& character : withComma) {
        if (character == '.') {
            character = ',';
        }
    }
    try {
        return read(std::string_view(withComma));
    } catch (const std::exception& failure) {
        throw UsageError(std::string(option) + ": " + failure.what());
    }
}

// Fills the table from the function file the settings choose: the named file, none, or the
// user's own file when it exists. Throws FileRefusal when the file cannot be read.
void LoadFunctions(const CommonSettings& settings, OperatorTable& table);

// Text of the "--functions", "--format" and "--line-buffered" options for the commands' help.
extern const std::string_view FunctionsHelp;
extern const std::string_view FormatHelp;

}  // namespace tsifrant::cli
