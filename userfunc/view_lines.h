// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "operator_table.h"

namespace tsifrant {

// The lines by which one function is shown: its name in the sorted list of created functions
// (ListBox3), its name and comment among the standard functions' descriptions (Memo5), and its
// name, formula and comment among the created functions' definitions (Memo3).
struct ViewLines {
    std::string NameItem;
    std::string DescriptionLine;
    std::string DefinitionLine;
};

// Lines of an entry read from the function file: two blanks before the comment in its description.
ViewLines LoadedEntryLines(const OperatorEntry& entry);

// Lines of an entry made in this run: four blanks before the comment in its description.
ViewLines CreatedEntryLines(const OperatorEntry& entry);

}  // namespace tsifrant
