// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "function_file_place.h"
#include "safe_file.h"

namespace tsifrant {

namespace {

// Far more than the two lines need: anything longer is no file the window wrote.
constexpr std::size_t SettingsFileLimit = 4096;

// These keys serve writing only. ReadSettingsText compares whole lines spelled out there, so a key
// changed here must change there too, or the saved choice is skipped on reading.
constexpr std::string_view AngleKey = "angle=";
constexpr std::string_view FractionsKey = "fractions=";

}  // namespace

// Only the folder of the function file's path is used: "/a/f.txt" gives "/a/settings.txt".
QString SettingsFilePath() {
    const QFileInfo functions(QFile::decodeName(FunctionFilePath().c_str()));
    return functions.dir().filePath(QStringLiteral("settings.txt"));
}

// Any angle mode other than Radians is written as degrees. The start values give
// "angle=degrees\nfractions=off\n".
std::string SettingsText(const WindowSettings& settings) {
    std::string text;
    text += std::string(AngleKey) + (settings.AngleMode == Radians ? "radians" : "degrees") + '\n';
    text += std::string(FractionsKey) + (settings.Fractions ? "on" : "off") + '\n';
    return text;
}

// Lines are applied in order, so when a choice appears twice the later line wins.
WindowSettings ReadSettingsText(std::string_view text) {
    WindowSettings settings;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' needs its own case: npos + 1 wraps to 0, so substr would return
        // the whole text again and the loop would never end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Lets a file with "\r\n" line ends match the same whole-line comparisons.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line == "angle=degrees") {
            settings.AngleMode = Degrees;
        } else if (line == "angle=radians") {
            settings.AngleMode = Radians;
        } else if (line == "fractions=on") {
            settings.Fractions = true;
        } else if (line == "fractions=off") {
            settings.Fractions = false;
        }
    }
    return settings;
}

SettingsFile::SettingsFile(std::filesystem::path file, FileCalls& calls)
    : file_(std::move(file)), calls_(calls) {}

// A missing file and a failed read share this branch, told apart by Fault, and the bytes are
// parsed in neither case.
SettingsFile::Loaded SettingsFile::Load() {
    const FileContents contents = ReadSmallFile(file_, SettingsFileLimit, calls_);
    if (contents.Missing || contents.Fault) {
        return {.Settings = {}, .Fault = contents.Fault};
    }
    return {.Settings = ReadSettingsText(contents.Bytes), .Fault = std::nullopt};
}

void SettingsFile::Save(const WindowSettings& settings) {
    ReplaceFile(file_, SettingsText(settings), OriginalFile::Replace, calls_);
}

}  // namespace tsifrant
