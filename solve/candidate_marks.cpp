// SPDX-License-Identifier: GPL-3.0-or-later
#include "candidate_marks.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tsifrant {

namespace {

// What the tests of a row take from a point's outcome.
struct Size {
    bool holds = false;
    bool known = false;  // left − right is a number there
    bool negative = false;
    bool zero = false;
    long double size = 0;  // |left − right|
    // How far a difference the scan left unread may lie from the one its text gives: the text
    // moves the value by less than 10^-14 of it.
    long double slack = 0;
};

Size SizeOf(const PointOutcome& outcome, long double against) {
    Size size;
    size.holds = outcome.holds;
    long double difference = 0;
    if (outcome.unread) {
        difference = *outcome.unread - against;
        if (!std::isfinite(difference)) {
            return size;
        }
        size.slack = std::fabs(*outcome.unread) * 1e-13L;
    } else if (outcome.difference) {
        difference = *outcome.difference;
    } else {
        return size;
    }
    size.known = true;
    size.negative = difference < 0;
    size.zero = difference == 0;
    size.size = std::fabs(difference);
    return size;
}

// Such passes chain: the walk may leave out each point of a row of them but the last, as long
// as it hands on every point where |f| is least of three (where f may touch zero between the
// grid points) with the points on both sides of it.
bool PassesOver(const Size& before, const Size& point) {
    return !point.holds && !before.holds && point.known && !point.zero && before.known &&
           !before.zero && before.negative == point.negative;
}

// A neighbour with a zero difference counts as one of the positive side, as the touch test of
// the candidates takes it.
bool LeastOfThree(const Size& before, const Size& point, const Size& after) {
    return point.known && !point.zero && before.known && after.known &&
           before.negative == point.negative && after.negative == point.negative &&
           point.size <= before.size + before.slack + point.slack &&
           point.size <= after.size + after.slack + point.slack;
}

// The same tests told from doubles for most points, since extended loads and arithmetic cost
// several times more: a value left unread is cut to a double, its difference taken with
// bounds far wider than every rounding on the way, and only where they do not settle a test
// is it made from the extended values.
struct Bounds {
    // The sign of left − right, none where the bounds do not tell it (nor that it is not zero).
    enum Sign : std::uint8_t { NoSign, Negative, Positive } sign = NoSign;
    double low = 0;    // at most |left − right| as SizeOf finds it
    double high = 0;   // at least its reach
    double slack = 0;  // at least its slack
};

// The bits of an extended value with the mantissa cut to a double's, so that it lies less
// than 2^-52 of itself away; false for one outside 2^±900 or not normal. Taken by reference:
// its bits are read from memory, never loaded as an extended number.
bool CutToDouble(const long double& value, double& cut) {
    static_assert(std::numeric_limits<long double>::digits == 64 &&
                      std::numeric_limits<long double>::max_exponent == 16384,
                  "the bits read are those of the x87 extended type");
    std::uint64_t mantissa = 0;
    std::uint16_t top = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&top, bytes + sizeof mantissa, sizeof top);
    const int exponent = (top & 0x7fff) - 16383;
    if (exponent < -900 || exponent > 900 || (mantissa >> 63) == 0) {
        return false;
    }
    const std::uint64_t bits = (static_cast<std::uint64_t>(top >> 15) << 63) |
                               (static_cast<std::uint64_t>(exponent + 1023) << 52) |
                               ((mantissa >> 11) & ((std::uint64_t{1} << 52) - 1));
    std::memcpy(&cut, &bits, sizeof cut);
    return true;
}

// The bounds of a value left unread against the right side's number, cutAgainst being that
// number (below 2^900) rounded to a double. The difference of the doubles lies within
// 2^-51 (|d| + |value| + |against|) of the extended one, and the error taken is at least four
// times that after its own rounding; the slack's factor is 10^-13 raised far above the
// extended constant's rounding and the cut value's.
inline Bounds BoundsOf(const PointOutcome& outcome, double cutAgainst) {
    Bounds bounds;
    double value = 0;
    if (!outcome.unread || !CutToDouble(*outcome.unread, value)) {
        return bounds;
    }
    const double difference = value - cutAgainst;
    const double size = std::fabs(difference);
    const double error = 0x1p-48 * (size + std::fabs(value) + std::fabs(cutAgainst));
    if (!(size > 2 * error)) {
        return bounds;
    }
    bounds.sign = difference < 0 ? Bounds::Negative : Bounds::Positive;
    bounds.slack = std::fabs(value) * 1.000001e-13;
    bounds.low = size - error;
    bounds.high = size + error + bounds.slack;
    return bounds;
}

// Whether |left − right| at point surely lies beyond the neighbour's reach and its own slack,
// so that it cannot be the least of the three; the factor covers the roundings of both sides.
bool SurelyBeyond(const Bounds& point, const Bounds& neighbour) {
    return point.low > (neighbour.high + point.slack) * (1 + 0x1p-45);
}

}  // namespace

void MarkCandidateRow(const PointOutcome* outcomes, std::size_t count, long double against,
                      bool* keeps, bool* passes) {
    if (count < 2) {
        return;
    }
    const bool bounded = std::fabs(against) < 0x1p900L;
    const double cutAgainst = bounded ? static_cast<double>(against) : 0;
    const auto boundsOf = [&](const PointOutcome& outcome) {
        return bounded ? BoundsOf(outcome, cutAgainst) : Bounds{};
    };
    const auto sizeOf = [&](std::size_t k) { return SizeOf(outcomes[k], against); };
    Bounds before;
    Bounds point = boundsOf(outcomes[0]);
    for (std::size_t j = 0; j + 1 < count; ++j) {
        const Bounds after = boundsOf(outcomes[j + 1]);
        if (point.sign != Bounds::NoSign && after.sign != Bounds::NoSign) {
            passes[j] = !outcomes[j].holds && !outcomes[j + 1].holds && point.sign == after.sign;
        } else {
            passes[j] = PassesOver(sizeOf(j), sizeOf(j + 1));
        }
        if (j > 0) {
            const bool told = point.sign != Bounds::NoSign && before.sign != Bounds::NoSign &&
                              after.sign != Bounds::NoSign;
            if (told && (before.sign != point.sign || after.sign != point.sign ||
                         SurelyBeyond(point, before) || SurelyBeyond(point, after))) {
                keeps[j] = false;
            } else {
                keeps[j] = LeastOfThree(sizeOf(j - 1), sizeOf(j), sizeOf(j + 1));
            }
        }
        before = point;
        point = after;
    }
}

}  // namespace tsifrant
