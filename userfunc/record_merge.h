// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "function_record.h"

namespace tsifrant {

struct MergedRecords {
    // What the file is to hold.
    std::vector<FunctionRecord> Records;
    // Names of functions that this window made while another window made one of the same name,
    // each once, in table order; the file keeps this window's function under each.
    std::vector<std::string> NamesMadeInBoth;
    // How many of Records, at the front, come from the file; the window's own follow.
    std::size_t FromDisk = 0;
};

// Applies one window's creations and deletions to the file as another window may have left it.
//   before: the window's records when it loaded or last saved the file, in table order;
//   now:    its records now, in table order;
//   onDisk: the records the file holds now.
// Records are told apart by their whole image and counted: two equal records are two functions.
// The file gets its records on disk, less one of each record that the window deleted and less
// those with an empty name, then the records that the window made, in table order. A record on
// disk that bears the name of one the window made gives way to it.
MergedRecords ApplyChanges(const std::vector<FunctionRecord>& before,
                           const std::vector<FunctionRecord>& now,
                           const std::vector<FunctionRecord>& onDisk);

}  // namespace tsifrant
