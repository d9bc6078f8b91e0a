// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tsifrant {

inline constexpr std::size_t FunctionTableSize = 100;
inline constexpr std::size_t FunctionRecordSize = 792;

// Interval: LowerLimit <= x <= UpperLimit; TwoSpans: x <= LowerLimit or x >= UpperLimit.
enum class ArgumentRange : std::uint8_t { Interval = 1, TwoSpans = 2 };
using enum ArgumentRange;

// One user function. Texts are UTF-8 here; the file holds them in Windows-1251.
struct OperatorEntry {
    std::string Name;  // empty: the entry is free
    std::string Formula;
    std::string Comment;
    ArgumentRange RangeKind{};  // a loaded entry may hold any other byte
    double LowerLimit = 0;
    double UpperLimit = 0;
    // The record's bytes as the file last held them (or zeros for an entry never loaded):
    // the bytes with no meaning, and the exact limit bits, survive a load and save.
    std::array<unsigned char, FunctionRecordSize> Image{};
};

// The fixed table of 100 entries, searched from the first entry upward. Indices are 0-based
// here; the user-facing entry number is index + 1.
struct OperatorTable {
    std::array<OperatorEntry, FunctionTableSize> Entries{};
};

// First entry whose Name equals name exactly (free entries take part with their empty name).
std::optional<std::size_t> FindOperator(const OperatorTable& table, std::string_view name);

// The engine's lookup: like FindOperator, but passes over entries whose RangeKind is neither
// Interval nor TwoSpans.
std::optional<std::size_t> FindCallableFunction(const OperatorTable& table, std::string_view name);

// The values a function's argument may take, in the user's words: "аргумент от -10 до 10"
// for an interval, "аргумент до -1 или от 1" for two spans.
std::string ArgumentRangeText(const OperatorEntry& entry);

// Lowest-numbered free entry, or none when all 100 are occupied.
std::optional<std::size_t> FirstFreeEntry(const OperatorTable& table);

}  // namespace tsifrant
