// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_merge.h"

#include <map>
#include <set>
#include <string_view>

namespace tsifrant {

namespace {

// How many of each record a list holds.
using RecordCounts = std::map<FunctionRecord, int>;

RecordCounts Counted(const std::vector<FunctionRecord>& records) {
    RecordCounts counts;
    for (const FunctionRecord& record : records) {
        ++counts[record];
    }
    return counts;
}

// Takes one of the record from the counts, if they hold it.
bool TakeOne(RecordCounts& counts, const FunctionRecord& record) {
    const auto found = counts.find(record);
    if (found == counts.end()) {
        return false;
    }
    if (--found->second == 0) {
        counts.erase(found);
    }
    return true;
}

// The name field as the file holds it: the length byte and the characters.
std::string_view NameBytes(const FunctionRecord& record) {
    return std::string_view(reinterpret_cast<const char*>(record.data()), record[0] + 1u);
}

}  // namespace

MergedRecords ApplyChanges(const std::vector<FunctionRecord>& before,
                           const std::vector<FunctionRecord>& now,
                           const std::vector<FunctionRecord>& onDisk) {
    // What the window made: its records now that its records before do not account for; what
    // it deleted: its records before that are left over.
    RecordCounts deleted = Counted(before);
    std::vector<FunctionRecord> made;
    for (const FunctionRecord& record : now) {
        if (!TakeOne(deleted, record)) {
            made.push_back(record);
        }
    }

    std::set<std::string_view> madeNames;
    for (const FunctionRecord& record : made) {
        madeNames.insert(NameBytes(record));
    }

    MergedRecords merged;
    std::set<std::string_view> madeInBoth;
    for (const FunctionRecord& record : onDisk) {
        // A record with an empty name is a free entry, no function, and is not written.
        if (TakeOne(deleted, record) || record[0] == 0) {
            continue;
        }
        if (madeNames.contains(NameBytes(record))) {
            madeInBoth.insert(NameBytes(record));
            continue;
        }
        merged.Records.push_back(record);
    }
    merged.FromDisk = merged.Records.size();
    for (const FunctionRecord& record : made) {
        if (madeInBoth.erase(NameBytes(record)) != 0) {
            merged.NamesMadeInBoth.push_back(DecodeRecord(record).Name);
        }
        merged.Records.push_back(record);
    }
    return merged;
}

}  // namespace tsifrant
