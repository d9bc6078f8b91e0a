// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: the input's bytes as a text, then texts built from its bytes around the
// hard cases of reading, are read by ReadNumber and by the reading it replaced (one digit at a
// time, the x87 division, a wide integer, the C library); any difference in the value's ten
// bytes or in the refusal stops the run. At the end it prints how many texts it compared.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hard_number_texts.h"
#include "input_bytes.h"
#include "number_reading_reference.h"
#include "number_text.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

constexpr int TextsPerInput = 16;

struct Count {
    long texts = 0;
    ~Count() { std::fprintf(stderr, "number reading: %ld texts compared\n", texts); }
};
Count count;

void Compare(std::string_view text) {
    const auto expected = hard_numbers::ReadingOf(reference::ReadNumber, text);
    const auto actual = hard_numbers::ReadingOf(ReadNumber, text);
    if (!(actual == expected)) {
        std::fprintf(stderr, "text «%.*s»\nbefore: %s\nnow:    %s\n", static_cast<int>(text.size()),
                     text.data(), hard_numbers::Describe(expected).c_str(),
                     hard_numbers::Describe(actual).c_str());
        std::abort();
    }
    ++count.texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Compare(std::string_view(reinterpret_cast<const char*>(data), size));
    Choices next(data, size);
    for (int n = 0; n < TextsPerInput; ++n) {
        Compare(hard_numbers::HardNumberText(next));
    }
    return 0;
}
