#pragma once

#include <string>

#include "operator_table.h"

namespace tsifrant {

// The lines by which one function is shown: its item in the sorted list of created functions
// (ListBox3), its line in the memo of standard functions (Memo5) and in the memo of created
// functions (Memo3).
struct ViewLines {
    std::string ListBox3Item;
    std::string Memo5Line;
    std::string Memo3Line;
};

// Lines of an entry read from the function file: two blanks before the comment in Memo5.
ViewLines LoadedEntryLines(const OperatorEntry& entry);

// Lines of an entry made in this run: four blanks before the comment in Memo5.
ViewLines CreatedEntryLines(const OperatorEntry& entry);

}  // namespace tsifrant
