// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes as a function file: loading and saving it twice gives the same file both times,
// which holds the whole named records of the original, at most 100 of them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "function_file.h"
#include "memory_file_calls.h"
#include "require.h"

namespace {

using tsifrant::FunctionRecordSize;
using tsifrant::fuzz::Require;

const std::string File = "oper.op";

// Loads the file into a new table and saves that table over it.
std::string LoadAndSave(tsifrant::fuzz::MemoryFileCalls& calls, std::size_t records) {
    tsifrant::OperatorTable table;
    const tsifrant::LoadResult loaded = tsifrant::LoadOperatorTable(table, File, calls);
    Require(loaded.Error.empty(), "a file in memory always loads");
    Require(loaded.Lines.size() == std::min(records, tsifrant::FunctionTableSize),
            "every whole record up to the hundredth is loaded");
    tsifrant::SaveOperatorTable(table, File, tsifrant::OriginalFile::Replace, calls);
    Require(!calls.Files.contains(File + ".new"), "no temporary file is left after a save");
    return calls.Files.at(File);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    const std::size_t records = size / FunctionRecordSize;
    // The whole records among the first hundred whose name is not empty, as they stand.
    std::string named;
    for (std::size_t k = 0; k < std::min(records, tsifrant::FunctionTableSize); ++k) {
        if (original[k * FunctionRecordSize] != 0) {
            named += original.substr(k * FunctionRecordSize, FunctionRecordSize);
        }
    }

    tsifrant::fuzz::MemoryFileCalls calls;
    calls.Files[File] = original;
    const std::string first = LoadAndSave(calls, records);
    Require(first == named, "a save gives back the loaded named records byte for byte");
    const std::string second = LoadAndSave(calls, first.size() / FunctionRecordSize);
    Require(second == first, "a saved file loads and saves to the same bytes");
    return 0;
}
