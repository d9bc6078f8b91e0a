// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tsifrant::fuzz {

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

// Ten bytes as an extended number. The floating-point unit makes only numbers whose integer bit
// agrees with the exponent (set for normal numbers, clear for subnormals); the other encodings
// are made so here.
inline long double CanonicalExtended(const std::uint8_t* bytes) {
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, bytes, sizeof mantissa);
    std::memcpy(&signAndExponent, bytes + sizeof mantissa, sizeof signAndExponent);
    constexpr std::uint64_t IntegerBit = 1ULL << 63;
    mantissa = (signAndExponent & 0x7FFF) != 0 ? mantissa | IntegerBit : mantissa & ~IntegerBit;
    long double x = 0;
    std::memcpy(&x, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&x) + sizeof mantissa, &signAndExponent,
                sizeof signAndExponent);
    return x;
}

}  // namespace tsifrant::fuzz
