// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: rows of an equation scan's outcomes for the roots built from the
// input's bytes (values left unread near touches, at ties of their slack and a few units in
// the last place from them, zeros, sign changes, matches, values read from their texts, no
// numbers, values outside the doubles' middle range) against a right side's number, and one
// row of values from the input's bytes themselves. The marks MarkCandidateRow gives each row
// are those the rule gives each pair and each three alone. At the end it prints how many it
// compared.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "candidate_marks_check.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

struct Counts : differential::MarkCounts {
    ~Counts() {
        std::fprintf(stderr,
                     "candidate marks: %ld rows, %ld passes compared (%ld passing), %ld keeps "
                     "(%ld kept)\n",
                     rows, pairs, passed, threes, kept);
    }
};
Counts counts;

void Require(const std::string& difference) {
    if (!difference.empty()) {
        std::fprintf(stderr, "marks: %s\n", difference.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices next(data, size);
    for (int n = 0; n < 4; ++n) {
        const long double against = differential::RandomAgainst(next);
        Require(differential::CompareCandidateMarks(differential::RandomCandidateRow(next, against),
                                                    against, counts));
    }
    // The bytes themselves as extended values left unread, ten to a value, and the first as
    // the right side's number.
    if (size >= 30) {
        std::vector<PointOutcome> row;
        for (std::size_t at = 10; at + 10 <= size; at += 10) {
            row.emplace_back().unread = fuzz::CanonicalExtended(data + at);
            row.back().holds = (data[at] & 0x80) != 0 && (data[at] & 0x40) != 0;
        }
        Require(differential::CompareCandidateMarks(row, fuzz::CanonicalExtended(data), counts));
    }
    return 0;
}
