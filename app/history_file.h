// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tsifrant {

// Where the expressions solved before are kept: "history.txt" beside the function file.
QString HistoryFilePath();

// The lines of a history file, oldest first. A missing, unreadable or damaged file (not
// UTF-8) gives no lines: the history then starts empty.
std::vector<std::string> ReadHistoryFile(const QString& path);

// Writes the whole history, one expression a line in UTF-8, replacing the file only once the
// new contents are complete. Returns false when the file could not be written.
bool WriteHistoryFile(const QString& path, const std::vector<std::string>& oldestFirst);

}  // namespace tsifrant
