#include "view_lines.h"

#include <string_view>

namespace tsifrant {

namespace {

ViewLines EntryLines(const OperatorEntry& entry, std::string_view memo5Gap) {
    return ViewLines{
        .ListBox3Item = entry.Name,
        .Memo5Line = entry.Name + std::string(memo5Gap) + entry.Comment,
        .Memo3Line = entry.Name + "   " + entry.Formula + "   " + entry.Comment,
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
