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
#include "number_reading_reference.h"
#include "number_text.h"

namespace {

using namespace tsifrant;

constexpr int TextsPerInput = 16;

struct Count {
    long texts = 0;
    ~Count() { std::fprintf(stderr, "number reading: %ld texts compared\n", texts); }
};
Count count;

// The input's bytes as choices, then, once they run out, a fixed stream seeded by them.
class Choices {
  public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t operator()() {
        if (at_ < size_) {
            std::uint32_t value = data_[at_++];
            seed_ = seed_ * 31 + value;
            return value | (static_cast<std::uint32_t>(seed_ >> 16) << 8);
        }
        seed_ = seed_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(seed_ >> 33);
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint64_t seed_ = 1;
};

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
