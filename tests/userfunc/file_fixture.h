// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tsifrant {

// Bit patterns of the limits' doubles, as the file holds them.
inline constexpr std::uint64_t OneBits = 0x3FF0000000000000;
inline constexpr std::uint64_t TenBits = 0x4024000000000000;
inline constexpr std::uint64_t MinusTenBits = 0xC024000000000000;
inline constexpr std::uint64_t InfinityBits = 0x7FF0000000000000;
inline constexpr std::uint64_t MinusInfinityBits = 0xFFF0000000000000;
inline constexpr std::uint64_t QuietNaNBits = 0xFFF8000000000000;
inline constexpr std::uint64_t SignallingNaNBits = 0x7FF4000000000001;

// A record as the file holds it, built byte by byte so that the tests do not lean on the code
// under test. Every byte with no meaning is set to Leftover.
struct RawRecord {
    std::string Name;     // Windows-1251 bytes
    std::string Formula;  // Windows-1251 bytes
    std::string Comment;  // Windows-1251 bytes
    std::uint8_t RangeKind = 1;
    std::uint64_t LowerBits = 0;
    std::uint64_t UpperBits = 0;
    unsigned char Leftover = 0;

    std::string Bytes() const {
        std::string bytes(792, static_cast<char>(Leftover));
        const auto putText = [&bytes](std::size_t offset, const std::string& text) {
            bytes[offset] = static_cast<char>(text.size());
            bytes.replace(offset + 1, text.size(), text);
        };
        putText(0, Name);
        putText(256, Formula);
        putText(512, Comment);
        bytes[768] = static_cast<char>(RangeKind);
        for (int i = 0; i < 8; ++i) {
            bytes[776 + i] = static_cast<char>(LowerBits >> (8 * i));
            bytes[784 + i] = static_cast<char>(UpperBits >> (8 * i));
        }
        return bytes;
    }
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Each test works in a folder of its own, removed afterwards.
class FolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "userfunc.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ / "oper.op";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace tsifrant
