// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "windows1251.h"

namespace tsifrant {

namespace {

// Converts between a table entry and its fixed-layout record. DecodeRecord reads the fields at the
// offsets below and keeps the whole record as the entry's Image; EncodeRecord starts from that
// Image and writes the fields over it. Bytes that belong to no field, or follow an unchanged text,
// thus survive a load and a save.
constexpr std::size_t TextFieldSize = 256;
constexpr std::size_t NameOffset = 0;
constexpr std::size_t FormulaOffset = 256;
constexpr std::size_t CommentOffset = 512;
constexpr std::size_t RangeKindOffset = 768;
constexpr std::size_t LowerLimitOffset = 776;
constexpr std::size_t UpperLimitOffset = 784;

std::string_view TextBytes(const FunctionRecord& record, std::size_t offset) {
    const auto* field = reinterpret_cast<const char*>(record.data() + offset);
    // Read as a signed char, a length of 200 would turn negative and then into a huge size. At
    // most 255, it cannot pass the end of the field. The view points into the record, which must
    // outlive it.
    return std::string_view(field + 1, static_cast<unsigned char>(field[0]));
}

// The bits are moved as integers, never as doubles, so even a signalling NaN keeps them.
std::uint64_t LimitBits(const FunctionRecord& record, std::size_t offset) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // Widened before the shift, because an int cannot be shifted by up to 56 bits. The lowest
        // byte comes first on any machine: six zeros, F0, 3F give 0x3FF0000000000000, which is
        // 1.0.
        bits |= std::uint64_t{record[offset + i]} << (8 * i);
    }
    return bits;
}

void PutLimitBits(FunctionRecord& record, std::size_t offset, std::uint64_t bits) {
    for (std::size_t i = 0; i < 8; ++i) {
        record[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

bool PutText(FunctionRecord& record, std::size_t offset, const std::string& text) {
    // An unchanged text leaves the field alone. This keeps the bytes after it, and also lets a
    // loaded text with byte 0x98 be saved, though its decoded form cannot be encoded.
    if (DecodeWindows1251(TextBytes(record, offset)) == text) {
        return true;
    }
    const std::optional<std::string> bytes = EncodeWindows1251(text);
    if (!bytes) {
        return false;
    }
    // One byte holds one character here, so a 300-character text keeps 255, the most the length
    // byte can tell.
    const std::size_t length = std::min(bytes->size(), MaxTextLength);
    // Clearing first removes the tail of a longer old text: "xy" over "abcdef" must not leave
    // "cdef" behind.
    std::fill_n(record.begin() + offset, TextFieldSize, 0);
    record[offset] = static_cast<unsigned char>(length);
    std::copy_n(bytes->begin(), length, record.begin() + offset + 1);
    return true;
}

}  // namespace

OperatorEntry DecodeRecord(const FunctionRecord& record) {
    OperatorEntry entry;
    entry.Name = DecodeWindows1251(TextBytes(record, NameOffset));
    entry.Formula = DecodeWindows1251(TextBytes(record, FormulaOffset));
    entry.Comment = DecodeWindows1251(TextBytes(record, CommentOffset));
    entry.RangeKind = ArgumentRange{record[RangeKindOffset]};
    entry.LowerLimit = std::bit_cast<double>(LimitBits(record, LowerLimitOffset));
    entry.UpperLimit = std::bit_cast<double>(LimitBits(record, UpperLimitOffset));
    entry.Image = record;
    return entry;
}

std::optional<FunctionRecord> EncodeRecord(const OperatorEntry& entry) {
    // The work is done on a copy, so a text that cannot be encoded leaves the entry and its Image
    // as they were.
    FunctionRecord record = entry.Image;
    if (!PutText(record, NameOffset, entry.Name) ||
        !PutText(record, FormulaOffset, entry.Formula) ||
        !PutText(record, CommentOffset, entry.Comment)) {
        return std::nullopt;
    }
    record[RangeKindOffset] = static_cast<unsigned char>(entry.RangeKind);
    PutLimitBits(record, LowerLimitOffset, std::bit_cast<std::uint64_t>(entry.LowerLimit));
    PutLimitBits(record, UpperLimitOffset, std::bit_cast<std::uint64_t>(entry.UpperLimit));
    return record;
}

}  // namespace tsifrant
