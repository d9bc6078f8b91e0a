// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: choices for a grid (ends of any size, near a power of two or near the end
// of the 64-bit ticks, or any 64-bit pattern; steps round, a few ticks or far below one, upwards
// or downwards) and a point to stop at. Every point the grid walk hands on, each next point and
// remaining count it shows, its end and its failure must be those of the walk that forms each
// point from the one before on one thread. At the end it prints how many grids and points it
// compared.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "grid_points_check.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

struct Counts {
    long grids = 0;
    long long points = 0;
    ~Counts() {
        std::fprintf(stderr, "grid walks: %ld grids, %lld points compared\n", grids, points);
    }
};
Counts counts;

// Whole numbers from -range to range.
double Whole(Choices& next, std::uint32_t range) {
    return static_cast<double>(next() % (2 * range + 1)) - range;
}

double End(Choices& next) {
    switch (next() % 4) {
        case 0: {
            const auto bits = (static_cast<std::uint64_t>(next()) << 32) | next();
            const double x = std::bit_cast<double>(bits);
            return std::isfinite(x) ? x : 0;
        }
        case 1:
            return Whole(next, 10000) * std::pow(10.0, Whole(next, 20));
        case 2:
            return std::ldexp(next() % 2 ? -1.0 : 1.0, static_cast<int>(next() % 40)) +
                   Whole(next, 1000) * 1e-3;
        default:
            return (next() % 2 ? -1 : 1) * 92233720.36854775807 + Whole(next, 100000) * 1e-2;
    }
}

double Step(Choices& next) {
    double step = 0;
    switch (next() % 4) {
        case 0:
            step = End(next);
            break;
        case 1:
            step = (next() % 200) * 5e-13;  // tenths and halves of a tick
            break;
        case 2: {
            const double rounds[] = {1, 2, 2.5, 5};
            step = rounds[next() % 4] * std::pow(10.0, static_cast<double>(next() % 16) - 11);
            break;
        }
        default:
            step = std::pow(10.0, -static_cast<double>(next() % 330));
            break;
    }
    return next() % 3 == 0 ? -step : step;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices next(data, size);
    ScanSettings settings;
    settings.ScanMin = End(next);
    settings.ScanStep = Step(next);
    if (next() % 4 == 0) {
        settings.ScanMax = End(next);
    } else {
        const double steps = (next() % 12000) + (next() % 1001) / 1000.0 - 0.5;
        settings.ScanMax = settings.ScanMin + steps * settings.ScanStep;
    }
    const std::int64_t stopAfter = 1 + next() % 20000;
    const auto comparison = grid_points::CompareWithSerialWalk(settings, stopAfter);
    if (!comparison.difference.empty()) {
        std::fprintf(stderr, "grid %s … %s by %s, stop after %lld points: %s\n",
                     grid_points::Describe(settings.ScanMin).c_str(),
                     grid_points::Describe(settings.ScanMax).c_str(),
                     grid_points::Describe(settings.ScanStep).c_str(),
                     static_cast<long long>(stopAfter), comparison.difference.c_str());
        std::abort();
    }
    ++counts.grids;
    counts.points += comparison.points;
    return 0;
}
