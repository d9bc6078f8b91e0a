// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace tsifrant {

// The program's name for the system: the window and tsifrant-cli both set it as the
// application name, so that they find the same data folder.
inline constexpr char ApplicationName[] = "tsifrant";

// Where the user's functions are kept: "oper.op" in the user's data folder for the program,
// or "c:\oper.op" on Windows.
std::filesystem::path FunctionFileLocation();

// The same place, with the data folder made if it is missing, so that the file can be saved.
std::filesystem::path FunctionFilePath();

}  // namespace tsifrant
