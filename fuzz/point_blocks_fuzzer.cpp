// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: a formula (some calling tables of user functions), a block of scanned
// points and an equation's right side and rounding built from the input's bytes. The formula's
// values computed for the block at once, read or left unread, are those computed for each point
// alone, bit for bit; an equation's and an inequality's outcomes for the block are those of each
// point's test, with and without the differences for roots and ends, and the block fails exactly
// where a point's test fails. At the end it prints how many values and outcomes it compared.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "block_pairs.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

struct Counts : differential::BlockCounts {
    ~Counts() {
        std::fprintf(stderr,
                     "point blocks: %ld values compared, %ld computed, %ld left unread, %ld "
                     "through calls; %ld "
                     "outcomes compared, %ld from blocks, %ld holding among those\n",
                     values, computed, unread, calling, outcomes, byBlock, holding);
    }
};
Counts counts;

void Require(const std::string& difference, const std::string& what) {
    if (!difference.empty()) {
        std::fprintf(stderr, "%s: %s\n", what.c_str(), difference.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices next(data, size);
    const differential::BlockCase c = differential::RandomBlockCase(next);
    double xs[PointBlock];
    const std::size_t count = differential::RandomBlock(next, xs);
    for (const bool read : {false, true}) {
        Require(differential::CompareFormulaBlock(c.formula, c.context, xs, count, read, counts),
                "values");
    }
    Require(differential::CompareRandomMatchers(next, c.formula, xs, count, c.context, counts),
            "outcomes");
    return 0;
}
