// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of an equation scan's outcomes for the roots, and the comparison of the marks
// MarkCandidateRow gives a row with the rule they stand for, asked of each pair and each three
// neighbouring points alone from their outcomes. The differential fuzz target and test share
// them.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "candidate_marks.h"
#include "grid_walk.h"

namespace tsifrant::differential {

// How much the comparisons went through.
struct MarkCounts {
    long rows = 0;
    long pairs = 0;   // passes compared
    long passed = 0;  // of them passes
    long threes = 0;  // keeps compared
    long kept = 0;    // of them kept
};

// left − right as the candidates see it before any text is read: a value left unread against
// the right side's number, nothing where that is no finite number.
inline std::optional<long double> RuleDifference(const PointOutcome& outcome, long double against) {
    if (!outcome.unread) {
        return outcome.difference;
    }
    const long double difference = *outcome.unread - against;
    return std::isfinite(difference) ? std::optional(difference) : std::nullopt;
}

// How far the text of a value left unread may move it, with ten times the room.
inline long double RuleSlack(const PointOutcome& outcome) {
    return outcome.unread ? std::fabs(*outcome.unread) * 1e-13L : 0;
}

// The candidates only move their last point on over a point right after another where neither
// matches and both have differences of one sign, none zero.
inline bool RulePasses(const PointOutcome& before, const PointOutcome& point, long double against) {
    const std::optional<long double> a = RuleDifference(before, against);
    const std::optional<long double> b = RuleDifference(point, against);
    return !before.holds && !point.holds && a && b && *a != 0 && *b != 0 && (*a < 0) == (*b < 0);
}

// |left − right| at point may be the least of the three, all of one side (a zero neighbour on
// the positive one), the values left unread taken with their slack.
inline bool RuleKeeps(const PointOutcome& before, const PointOutcome& point,
                      const PointOutcome& after, long double against) {
    const std::optional<long double> a = RuleDifference(before, against);
    const std::optional<long double> b = RuleDifference(point, against);
    const std::optional<long double> c = RuleDifference(after, against);
    if (!a || !b || !c || *b == 0) {
        return false;
    }
    const bool negative = *b < 0;
    if ((*a < 0) != negative || (*c < 0) != negative) {
        return false;
    }
    const long double size = std::fabs(*b);
    return size <= std::fabs(*a) + RuleSlack(before) + RuleSlack(point) &&
           size <= std::fabs(*c) + RuleSlack(after) + RuleSlack(point);
}

// MarkCandidateRow against the rule for each pair and each three of the row. Empty when they
// agree, else the first difference.
inline std::string CompareCandidateMarks(const std::vector<PointOutcome>& row, long double against,
                                         MarkCounts& counts) {
    const std::size_t count = row.size();
    // One more of each, to see that nothing past the row is written.
    std::vector<char> keeps(count + 1, 0);
    std::vector<char> passes(count + 1, 0);
    MarkCandidateRow(row.data(), count, against, reinterpret_cast<bool*>(keeps.data()),
                     reinterpret_cast<bool*>(passes.data()));
    ++counts.rows;
    // Any bits at all: the number in its hexadecimal form.
    const auto where = [&](std::size_t k) {
        char number[64];
        std::snprintf(number, sizeof number, "%La", against);
        return " of " + std::to_string(count) + " against " + number + ", at point " +
               std::to_string(k);
    };
    if (keeps[0] != 0 || (count > 0 && keeps[count - 1] != 0) || keeps[count] != 0 ||
        (count > 0 && passes[count - 1] != 0)) {
        return "a mark at the ends of the row" + where(0);
    }
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const bool rule = RulePasses(row[k], row[k + 1], against);
        ++counts.pairs;
        counts.passed += rule ? 1 : 0;
        if ((passes[k] != 0) != rule) {
            return std::string(rule ? "no pass" : "a pass") + where(k);
        }
    }
    for (std::size_t k = 1; k + 1 < count; ++k) {
        const bool rule = RuleKeeps(row[k - 1], row[k], row[k + 1], against);
        ++counts.threes;
        counts.kept += rule ? 1 : 0;
        if ((keeps[k] != 0) != rule) {
            return std::string(rule ? "not kept" : "kept") + where(k);
        }
    }
    return {};
}

// A right side's number: small, large, near and past 2^900, zero, of any bits.
template <typename Next>
long double RandomAgainst(Next& next) {
    const long double picks[] = {4,        -3.5L,     0,       1e6L,    -1e-7L,   0x1.8p899L,
                                 0x1p900L, -0x1p950L, 1e-300L, 1e4000L, 1e-4000L, 123456.789L};
    const std::uint32_t pick = next() % (std::size(picks) + 2);
    if (pick < std::size(picks)) {
        return picks[pick];
    }
    if (pick == std::size(picks)) {
        // Any double, which may be out of the double range's middle.
        const std::uint64_t bits = (static_cast<std::uint64_t>(next()) << 32) | next();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value) ? value : 1;
    }
    return std::ldexp(static_cast<long double>(next() % 2000001) - 1000000, next() % 80 - 40);
}

// A row of a scan's outcomes for the roots against the number: mostly values left unread that
// fall and rise as a curve near a touch does, at every scale, with the neighbour's reach met,
// crossed or missed by a few units in the last place, zeros, sign changes, matches, values read
// from their texts, values with no number, and values outside the doubles' middle range.
template <typename Next>
std::vector<PointOutcome> RandomCandidateRow(Next& next, long double against) {
    const std::size_t count = 2 + next() % 70;
    std::vector<PointOutcome> row(count);
    // The curve: a parabola's difference at points of one step, its least at a random place.
    const long double scale = std::ldexp(1.0L, static_cast<int>(next() % 120) - 60);
    const long double step = std::ldexp(1.0L, -static_cast<int>(next() % 70));
    const long double least = (static_cast<long double>(next() % 2001) - 1000) / 1000 * scale;
    const long double middle = static_cast<long double>(next() % (count * 100)) / 100;
    for (std::size_t k = 0; k < count; ++k) {
        PointOutcome& outcome = row[k];
        outcome.holds = next() % 16 == 0;
        const long double t = (static_cast<long double>(k) - middle) * step;
        long double value = against + least + scale * t * t;
        const std::uint32_t kind = next() % 16;
        if (kind == 0) {
            value = against;  // a zero
        } else if (kind <= 2 && k > 0 && row[k - 1].unread) {
            // The reach of the neighbour met from beyond it (|d| the neighbour's |d| and both
            // slacks) or from short of it (the neighbour's |d| and both slacks beyond this
            // one's), then moved by a few units in the last place either way.
            const long double before = *row[k - 1].unread;
            const long double side = before < against ? -1 : 1;
            const long double room = kind == 1 ? 1 : -1;
            long double size = std::fabs(before - against) + room * std::fabs(before) * 1e-13L;
            size += room * std::fabs(against + side * size) * 1e-13L;
            value = against + side * size;
            for (std::uint32_t n = next() % 8; n > 0; --n) {
                value = std::nextafter(value, next() % 2 == 0 ? -HUGE_VALL : HUGE_VALL);
            }
        } else if (kind == 3 && k > 0 && row[k - 1].unread) {
            // The neighbour's value moved by a few units in the last place.
            value = *row[k - 1].unread;
            for (std::uint32_t n = next() % 4; n > 0; --n) {
                value = std::nextafter(value, next() % 2 == 0 ? -HUGE_VALL : HUGE_VALL);
            }
        } else if (kind == 4) {
            value = -value;  // across the other side, mostly
        } else if (kind == 5) {
            // Outside the middle range of the doubles, or no number at all.
            const long double odd[] = {0x1p950L, -0x1p-950L, 0x1p-16440L, INFINITY,
                                       NAN,      0x1p900L,   0x1p-900L,   1e4932L};
            value = odd[next() % std::size(odd)];
        }
        if (kind == 6) {
            // A value read from its text: its difference where that is a number, maybe zero,
            // or none.
            const std::uint32_t read = next() % 3;
            if (read == 0 && std::isfinite(value - against)) {
                outcome.difference = value - against;
            } else if (read == 1) {
                outcome.difference = 0.0L;
            }
        } else {
            outcome.unread = value;
        }
    }
    return row;
}

}  // namespace tsifrant::differential
