// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: the input's bytes as an expression text, then a random expression built
// from them (short, or now and then hundreds of operators or levels long), each evaluated in both
// angle modes by the text engine and by its reference, the engine as it was before long texts
// took linear time; any difference a caller could see stops the run. At the end it prints how
// many evaluations it compared.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "differential_pairs.h"
#include "input_bytes.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

struct Counts {
    long compared = 0;
    ~Counts() { std::fprintf(stderr, "text engine evaluations: %ld compared\n", compared); }
};
Counts counts;

void Compare(const std::string& text) {
    static reference::Context byReference[] = {
        reference::Context(differential::ContextForTexts(Degrees)),
        reference::Context(differential::ContextForTexts(Radians))};
    static EngineContext byEngine[] = {differential::ContextForTexts(Degrees),
                                       differential::ContextForTexts(Radians)};
    for (int mode = 0; mode < 2; ++mode) {
        const auto expected = differential::ByReference(byReference[mode], text);
        const auto actual = differential::ByTextEngine(byEngine[mode], text);
        if (!(actual == expected)) {
            std::fprintf(stderr, "text «%s» in mode %d\nreference: %s\nengine:    %s\n",
                         text.c_str(), mode, differential::Describe(expected).c_str(),
                         differential::Describe(actual).c_str());
            std::abort();
        }
        ++counts.compared;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Compare(std::string(reinterpret_cast<const char*>(data), size));
    Choices next(data, size);
    Compare(differential::RandomExpression(next));
    return 0;
}
