// SPDX-License-Identifier: GPL-3.0-or-later
#include "view_lines.h"

#include <string_view>

namespace tsifrant {

namespace {

// The two callers differ only in the gap before the comment in DescriptionLine; DefinitionLine
// puts three blanks between its parts for both. An empty comment still leaves the gap as trailing
// blanks.
ViewLines EntryLines(const OperatorEntry& entry, std::string_view descriptionGap) {
    return ViewLines{
        .NameItem = entry.Name,
        .DescriptionLine = entry.Name + std::string(descriptionGap) + entry.Comment,
        .DefinitionLine = entry.Name + "   " + entry.Formula + "   " + entry.Comment,
    };
}

}  // namespace

ViewLines LoadedEntryLines(const OperatorEntry& entry) {
    return EntryLines(entry, "  ");
}

ViewLines CreatedEntryLines(const OperatorEntry& entry) {
    return EntryLines(entry, "    ");
}

}  // namespace tsifrant
