// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "file_calls.h"
#include "file_error.h"

namespace tsifrant {

// The choices the window keeps between runs: the angle mode and whether answers are shown as
// fractions and radicals.
struct WindowSettings {
    AngleUnit AngleMode = Degrees;
    bool Fractions = false;

    bool operator==(const WindowSettings&) const = default;
};

// Where they are kept: "settings.txt" beside the function file.
QString SettingsFilePath();

// The file's text, a line for each choice:
//
//     angle=radians\n
//     fractions=on\n
std::string SettingsText(const WindowSettings& settings);

// The choices a text holds; a line that is missing, unknown or damaged leaves its choice at
// the start value.
WindowSettings ReadSettingsText(std::string_view text);

// The settings file of one window: read at start, written whole at each change.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path file, FileCalls& calls = SystemFileCalls());

    // The start values for a missing file; Fault says why a file that is there could not be
    // read (no regular file, too long, a failed call), and the start values come with it.
    struct Loaded {
        WindowSettings Settings;
        std::optional<FileFault> Fault;
    };
    Loaded Load();
    // Throws FileError with the old file left as it was.
    void Save(const WindowSettings& settings);

  private:
    std::filesystem::path file_;
    FileCalls& calls_;
};

}  // namespace tsifrant
