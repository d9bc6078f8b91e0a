#pragma once

#include <string>
#include <vector>

#include "operator_record.h"

namespace tsifrant {

struct MergedRecords {
    // What the file is to hold.
    std::vector<OperatorRecord> Records;
    // Names that this window and another one both made since this window's file was read or
    // written last, each once, in the order of this window's records; the file keeps this
    // window's function under each.
    std::vector<std::string> NamesMadeInBoth;
};

// Puts this window's creations and deletions onto the file as another window may have left it.
//   known:  the records the file held when this window loaded or last saved it;
//   mine:   this window's records now, in table order;
//   onDisk: the records the file holds now.
// The file gets this window's records in their order, without those that another window has
// deleted meanwhile, followed by the records another window has added meanwhile in their order
// on disk, except those that bear the name of a record this window has added. Records are told
// apart by their whole image, and counted: two equal records are two functions.
MergedRecords MergeRecords(const std::vector<OperatorRecord>& known,
                           const std::vector<OperatorRecord>& mine,
                           const std::vector<OperatorRecord>& onDisk);

}  // namespace tsifrant
