#pragma once

#include <filesystem>

namespace tsifrant {

// Where the user's functions are kept: "oper.op" in the user's data folder for the program
// (made if missing), or "c:\oper.op" on Windows.
std::filesystem::path OperatorFilePath();

}  // namespace tsifrant
