// SPDX-License-Identifier: GPL-3.0-or-later
#include "root_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "text_round_trip.h"

namespace tsifrant {

namespace {

// Extended numbers in their order as whole numbers: neighbouring numbers differ by one, so a
// bracket is halved by its keys whatever the magnitudes of its ends.
using OrderKey = __int128;

constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

OrderKey KeyOf(long double x) {
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
    const int exponent = signAndExponent & 0x7FFF;
    // Below exponent 1 the numbers are subnormal and run on without the integer bit.
    const OrderKey magnitude =
        (static_cast<OrderKey>(exponent) << 63) + static_cast<OrderKey>(mantissa & ~IntegerBit);
    return (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
}

long double NumberOf(OrderKey key) {
    const bool negative = key < 0;
    const OrderKey magnitude = negative ? -key : key;
    const auto exponent = static_cast<std::uint16_t>(magnitude >> 63);
    std::uint64_t mantissa = static_cast<std::uint64_t>(magnitude) & ~IntegerBit;
    if (exponent != 0) {
        mantissa |= IntegerBit;
    }
    const std::uint16_t signAndExponent = exponent | (negative ? 0x8000 : 0);
    long double x = 0;
    std::memcpy(&x, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &signAndExponent, sizeof signAndExponent);
    return x;
}

bool Negative(long double value) {
    return value < 0;
}

// The fraction num/den of the way from a to b, by order keys, on fifteen digits.
long double Between(long double a, long double b, int num, int den) {
    const OrderKey ka = KeyOf(a);
    const OrderKey kb = KeyOf(b);
    return FifteenDigits(NumberOf(ka + (kb - ka) / den * num + (kb - ka) % den * num / den));
}

// Where f is tried between a and b: the middle first, then, where f fails there, points
// nearer either end.
struct Probe {
    bool neighbours = false;  // no number of fifteen digits lies between a and b
    std::optional<KnownPoint> point;
};

Probe ProbeBetween(const FunctionOfX& f, long double a, long double b) {
    static constexpr std::pair<int, int> Fractions[] = {{1, 2}, {1, 4},  {3, 4},  {1, 8},
                                                        {7, 8}, {1, 16}, {15, 16}};
    const long double low = std::min(a, b);
    const long double high = std::max(a, b);
    for (const auto& [num, den] : Fractions) {
        const long double x = Between(low, high, num, den);
        if (x <= low || x >= high) {
            if (num * 2 == den) {
                return {true, std::nullopt};
            }
            continue;
        }
        if (const std::optional<long double> value = f(x)) {
            return {false, KnownPoint{x, *value}};
        }
    }
    return {};
}

// The nearer of two neighbouring points to the zero of the straight line through them.
long double NearerToZero(KnownPoint a, KnownPoint b) {
    const long double weight = std::fabs(a.value) / (std::fabs(a.value) + std::fabs(b.value));
    if (!std::isfinite(weight)) {
        return a.x;
    }
    return FifteenDigits(a.x + (b.x - a.x) * weight);
}

// Whether x is written with at most ten significant digits: a number the user may have meant,
// not one that a stretch of a few neighbours holds by chance.
bool OfFewDigits(long double x) {
    if (x == 0) {
        return true;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - 9);
    return FifteenDigits(std::round(x / unit) * unit) == x;
}

// The last number on the way from outer (f not zero) to zero (f zero) at which f is zero,
// with the known point next to it.
std::pair<KnownPoint, long double> EdgeOfZeros(const FunctionOfX& f, KnownPoint outer,
                                               long double zero, const StopFlag& stop) {
    while (!stop.load(std::memory_order_relaxed)) {
        const long double x = Between(std::min(outer.x, zero), std::max(outer.x, zero), 1, 2);
        if (x == outer.x || x == zero) {
            break;
        }
        const std::optional<long double> value = f(x);
        if (!value) {
            break;
        }
        if (*value == 0) {
            zero = x;
        } else {
            outer = {x, *value};
        }
    }
    return {outer, zero};
}

}  // namespace

long double FifteenDigits(long double x) {
    try {
        return TextRoundTrip(x);
    } catch (const std::exception&) {
        return x;
    }
}

long double NeighbourOf(long double x, bool up) {
    if (x == 0 || !std::isfinite(x)) {
        return x;
    }
    const long double magnitude = std::fabs(x);
    int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    if (FifteenDigits(std::pow(10.0L, exponent + 1)) <= magnitude) {
        ++exponent;
    } else if (FifteenDigits(std::pow(10.0L, exponent)) > magnitude) {
        --exponent;
    }
    long double unit = std::pow(10.0L, exponent - 14);
    // Below a power of ten the digits step ten times finer.
    if (up == (x < 0) && FifteenDigits(std::pow(10.0L, exponent)) == magnitude) {
        unit /= 10;
    }
    const long double next = FifteenDigits(up ? x + unit : x - unit);
    return (up ? next > x : next < x) ? next : x;
}

std::optional<long double> RefineCrossing(const FunctionOfX& f, KnownPoint a, KnownPoint b,
                                          const StopFlag& stop, const FineFunctionOfX& fine) {
    if (a.x > b.x) {
        std::swap(a, b);
    }
    a.x = FifteenDigits(a.x);
    b.x = FifteenDigits(b.x);
    const long double initialSize = std::max(std::fabs(a.value), std::fabs(b.value));
    bool halved = false;
    for (;;) {
        if (stop.load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        const Probe probe = ProbeBetween(f, a.x, b.x);
        if (probe.neighbours) {
            break;
        }
        if (!probe.point) {
            return std::nullopt;
        }
        const KnownPoint middle = *probe.point;
        if (middle.value == 0) {
            return RefineZero(f, a, middle.x, b, stop, fine).x;
        }
        (Negative(middle.value) == Negative(a.value) ? a : b) = middle;
        halved = true;
    }
    // Near a root |f| shrinks with the bracket; at a pole it grows, at a jump it stays.
    if (halved && std::max(std::fabs(a.value), std::fabs(b.value)) * 2 > initialSize) {
        return std::nullopt;
    }
    return NearestByFine(fine, NearerToZero(a, b));
}

long double NearestByFine(const FineFunctionOfX& fine, long double x) {
    if (!fine) {
        return x;
    }
    const auto size = [&](long double at) -> std::optional<long double> {
        const std::optional<long double> value = fine(at);
        return value ? std::optional(std::fabs(*value)) : std::nullopt;
    };
    std::optional<long double> least = size(x);
    if (!least) {
        return x;
    }
    // The engine's values place a crossing within a few units of the root; where fine keeps
    // falling further on, it is no better than they are there.
    constexpr int MostSteps = 8;
    std::optional<bool> direction;
    for (int step = 0; step < MostSteps; ++step) {
        const std::optional<bool> way = direction;
        std::optional<long double> nearer;
        for (const bool up : {false, true}) {
            if (way && *way != up) {
                continue;
            }
            const long double next = NeighbourOf(x, up);
            if (next == x) {
                continue;
            }
            const std::optional<long double> there = size(next);
            if (!there) {
                return x;
            }
            if (*there < *least) {
                least = there;
                nearer = next;
                direction = up;
            }
        }
        if (!nearer) {
            break;
        }
        x = *nearer;
    }
    return x;
}

bool SignChangeIsRoot(const FunctionOfX& f, KnownPoint a, KnownPoint b, const StopFlag& stop) {
    return RefineCrossing(f, a, b, stop).has_value();
}

Root RefineZero(const FunctionOfX& f, std::optional<KnownPoint> before, long double zero,
                std::optional<KnownPoint> after, const StopFlag& stop,
                const FineFunctionOfX& fine) {
    // The kind is the outer points' to tell: next to the stretch of zeros, the last digits of
    // the two sides may give either sign.
    const RootKind kind = before && after && Negative(before->value) == Negative(after->value)
                              ? RootKind::Touch
                              : RootKind::Crossing;
    long double first = zero;
    long double last = zero;
    std::optional<KnownPoint> beside = before;  // the numbers next to the stretch
    std::optional<KnownPoint> besideAfter = after;
    if (before) {
        std::tie(beside, first) = EdgeOfZeros(f, *before, zero, stop);
    }
    if (after) {
        std::tie(besideAfter, last) = EdgeOfZeros(f, *after, zero, stop);
    }
    if (first > last) {
        std::swap(first, last);
    }
    const long double simplest = SimplestBetween(first, last);
    if (kind == RootKind::Crossing && !OfFewDigits(simplest)) {
        // A crossing whose stretch holds no number of a few digits is where the straight line
        // through the numbers beside it meets zero: nearer the root than an end of the stretch.
        const long double line =
            beside && besideAfter && Negative(beside->value) != Negative(besideAfter->value)
                ? std::clamp(NearerToZero(*beside, *besideAfter), first, last)
                : simplest;
        // The engine's last digits may put the zeros, and the signs beside them, a unit or
        // two off the root: the fine values tell the nearest number.
        return {NearestByFine(fine, line), kind};
    }
    return {simplest, kind};
}

long double SimplestBetween(long double first, long double last) {
    if (first == last) {
        return first;
    }
    if (first <= 0 && last >= 0) {
        return 0;
    }
    const long double middle = first + (last - first) / 2;
    const int exponent =
        static_cast<int>(std::floor(std::log10(std::fmax(std::fabs(first), std::fabs(last)))));
    for (int digits = 1; digits <= 15; ++digits) {
        const long double unit = std::pow(10.0L, exponent - digits + 1);
        const long double low = std::ceil(first / unit);
        const long double high = std::floor(last / unit);
        if (low <= high) {
            const long double whole = std::clamp(std::round(middle / unit), low, high);
            const long double simplest = FifteenDigits(whole * unit);
            if (simplest >= first && simplest <= last) {
                return simplest;
            }
        }
    }
    return FifteenDigits(middle);
}

std::vector<Root> RefineTouch(const FunctionOfX& f, KnownPoint low, KnownPoint lowest,
                              KnownPoint high, const StopFlag& stop, const FineFunctionOfX& fine) {
    if (low.x > high.x) {
        std::swap(low, high);
    }
    if (lowest.value == 0) {
        return {RefineZero(f, low, lowest.x, high, stop)};
    }
    const auto size = [](const KnownPoint& point) { return std::fabs(point.value); };
    if (size(lowest) > size(low) || size(lowest) > size(high)) {
        return {};
    }
    // Numbers of fifteen digits crowd toward 0 without end: a search there would not reach
    // a touch at 0 itself.
    if (low.x < 0 && high.x > 0) {
        if (const std::optional<long double> atZero = f(0); atZero && *atZero == 0) {
            return {RefineZero(f, low, 0, high, stop)};
        }
    }
    const KnownPoint outerLow = low;
    const KnownPoint outerHigh = high;
    constexpr long double Golden = 0.381966011250105151795L;  // (3 − √5) ÷ 2
    // Enough sections to narrow any grid step to neighbouring numbers of fifteen digits.
    constexpr int MostSections = 400;
    for (int section = 0; section < MostSections; ++section) {
        if (stop.load(std::memory_order_relaxed)) {
            return {};
        }
        const bool lowerPart = lowest.x - low.x > high.x - lowest.x;
        long double x = FifteenDigits(lowerPart ? lowest.x - Golden * (lowest.x - low.x)
                                                : lowest.x + Golden * (high.x - lowest.x));
        if (x <= low.x || x >= high.x || x == lowest.x) {
            // The larger part holds no number of fifteen digits in its golden place: try the
            // middles of both parts before the search ends.
            x = Between(low.x, lowest.x, 1, 2);
            if (x == low.x || x == lowest.x) {
                x = Between(lowest.x, high.x, 1, 2);
                if (x == lowest.x || x == high.x) {
                    break;
                }
            }
        }
        const std::optional<long double> value = f(x);
        if (!value) {
            // A point that cannot be evaluated is no minimum: the bracket leaves it out.
            (x < lowest.x ? low : high).x = x;
            continue;
        }
        const KnownPoint probe{x, *value};
        if (probe.value == 0) {
            return {RefineZero(f, low, x, high, stop)};
        }
        if (Negative(probe.value) != Negative(lowest.value)) {
            std::vector<Root> crossings;
            const KnownPoint& outer = x < lowest.x ? low : high;
            for (const KnownPoint& side : {outer, lowest}) {
                if (const std::optional<long double> root =
                        RefineCrossing(f, side, probe, stop, fine)) {
                    crossings.push_back({*root, RootKind::Crossing});
                }
            }
            return crossings;
        }
        if (size(probe) < size(lowest)) {
            (x < lowest.x ? high : low) = lowest;
            lowest = probe;
        } else {
            (x < lowest.x ? low : high) = probe;
        }
    }
    // A double root's |f| grows as c·(x − root)²: at the least value found, zero must lie within
    // two steps of fifteen digits of the parabola through the search's outer ends.
    const auto curvature = [&](const KnownPoint& outer) {
        const long double distance = outer.x - lowest.x;
        return (size(outer) - size(lowest)) / (distance * distance);
    };
    const long double c = std::min(curvature(outerLow), curvature(outerHigh));
    // A kink (abs(sin(#))) grows as s·|x − root|: zero must lie within two steps of the line
    // through the least value with the flatter of the outer slopes.
    const auto slope = [&](const KnownPoint& outer) {
        return (size(outer) - size(lowest)) / std::fabs(outer.x - lowest.x);
    };
    const long double s = std::min(slope(outerLow), slope(outerHigh));
    const long double spacing =
        lowest.x == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(lowest.x))) - 14);
    if (!(size(lowest) <= c * 4 * spacing * spacing) && !(size(lowest) <= s * 2 * spacing)) {
        return {};
    }
    return {{lowest.x, RootKind::Touch}};
}

long double RefineChange(const std::function<bool(long double x)>& holds, long double outside,
                         long double inside, const StopFlag& stop) {
    outside = FifteenDigits(outside);
    inside = FifteenDigits(inside);
    while (!stop.load(std::memory_order_relaxed)) {
        const long double x = Between(std::min(outside, inside), std::max(outside, inside), 1, 2);
        if (x == outside || x == inside) {
            break;
        }
        (holds(x) ? inside : outside) = x;
    }
    return inside;
}

}  // namespace tsifrant
