#include "record_merge.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace tsifrant {

namespace {

// How many of each record a list holds.
using RecordCounts = std::map<OperatorRecord, int>;

RecordCounts Counted(const std::vector<OperatorRecord>& records) {
    RecordCounts counts;
    for (const OperatorRecord& record : records) {
        ++counts[record];
    }
    return counts;
}

// The records of `from` that `without` does not account for, as counts.
RecordCounts Difference(const std::vector<OperatorRecord>& from,
                        const std::vector<OperatorRecord>& without) {
    RecordCounts rest = Counted(from);
    for (const OperatorRecord& record : without) {
        const auto found = rest.find(record);
        if (found != rest.end() && --found->second == 0) {
            rest.erase(found);
        }
    }
    return rest;
}

// Takes one of the record from the counts, if they hold it.
bool TakeOne(RecordCounts& counts, const OperatorRecord& record) {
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
std::string_view NameBytes(const OperatorRecord& record) {
    return std::string_view(reinterpret_cast<const char*>(record.data()), record[0] + 1u);
}

}  // namespace

MergedRecords MergeRecords(const std::vector<OperatorRecord>& known,
                           const std::vector<OperatorRecord>& mine,
                           const std::vector<OperatorRecord>& onDisk) {
    RecordCounts deletedElsewhere = Difference(known, onDisk);
    RecordCounts addedElsewhere = Difference(onDisk, known);
    const RecordCounts addedHere = Difference(mine, known);
    std::set<std::string_view> namesAddedHere;
    for (const auto& [record, count] : addedHere) {
        namesAddedHere.insert(NameBytes(record));
    }

    MergedRecords merged;
    for (const OperatorRecord& record : mine) {
        if (!TakeOne(deletedElsewhere, record)) {
            merged.Records.push_back(record);
        }
    }
    std::set<std::string_view> namesInBoth;
    for (const OperatorRecord& record : onDisk) {
        if (!TakeOne(addedElsewhere, record)) {
            continue;
        }
        if (!namesAddedHere.contains(NameBytes(record))) {
            merged.Records.push_back(record);
        } else {
            namesInBoth.insert(NameBytes(record));
        }
    }
    for (const OperatorRecord& record : mine) {
        if (namesInBoth.erase(NameBytes(record)) != 0) {
            merged.NamesMadeInBoth.push_back(DecodeRecord(record).Name);
        }
    }
    return merged;
}

}  // namespace tsifrant
