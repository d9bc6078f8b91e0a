// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "operator_table.h"

namespace tsifrant {

// One record of the function file: the byte image of an OperatorEntry.
//   0 Name, 256 Formula, 512 Comment: a length byte, the Windows-1251 characters, then bytes
//   with no meaning; 768 RangeKind; 769 seven filler bytes; 776 LowerLimit and 784 UpperLimit,
//   little-endian IEEE doubles.
using FunctionRecord = std::array<unsigned char, FunctionRecordSize>;

inline constexpr std::size_t MaxTextLength = 255;

// The entry a record holds; the entry keeps the record as its Image.
OperatorEntry DecodeRecord(const FunctionRecord& record);

// The record of an entry: its Image, with every field whose value differs from what the Image
// holds written over it (a changed text's unused bytes become zeros). A text longer than 255
// characters keeps its first 255. None when a text has a character with no Windows-1251 form.
std::optional<FunctionRecord> EncodeRecord(const OperatorEntry& entry);

}  // namespace tsifrant
