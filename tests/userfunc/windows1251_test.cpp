// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.h"

#include <gtest/gtest.h>

#include <string>

namespace tsifrant {
namespace {

// "Привет, мир" with the euro sign and «Ё», in Windows-1251 and in UTF-8.
constexpr std::string_view Cp1251Text = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0 \x88\xA8";
// The same 14 characters take 14 bytes above and 26 here: two for each Cyrillic letter, three for
// the euro sign, one for the comma and each space.
constexpr std::string_view Utf8Text = "Привет, мир €Ё";

TEST(Windows1251, ConvertsBothWays) {
    EXPECT_EQ(DecodeWindows1251(Cp1251Text), Utf8Text);
    EXPECT_EQ(EncodeWindows1251(Utf8Text), std::string(Cp1251Text));
}

TEST(Windows1251, EveryByteDecodesAndAllButTheUnassignedOneComeBack) {
    // The counter is an int: an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string raw(1, static_cast<char>(byte));
        const std::string text = DecodeWindows1251(raw);
        // Byte 0x98 decodes to U+FFFD, which has no Windows-1251 form itself, so this byte cannot
        // make the round trip.
        if (byte == 0x98) {
            EXPECT_EQ(text, "\xEF\xBF\xBD");
            EXPECT_NE(FirstUnstorableCharacter(text), std::nullopt);
        } else {
            EXPECT_EQ(EncodeWindows1251(text), raw) << "byte " << byte;
        }
    }
}

TEST(Windows1251, UnassignedByteAmidTextKeepsItsNeighbours) {
    // Two adjacent unassigned bytes give two replacement characters; they are not merged into one.
    EXPECT_EQ(DecodeWindows1251("a\x98\x98z"), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}

TEST(Windows1251, NamesTheFirstCharacterThatCannotBeStored) {
    EXPECT_EQ(FirstUnstorableCharacter("Привет"), std::nullopt);
    EXPECT_EQ(FirstUnstorableCharacter("ab✓c😀"), "✓");
    EXPECT_EQ(FirstUnstorableCharacter("ok😀"), "😀");
    EXPECT_EQ(FirstUnstorableCharacter("bad\xFF utf-8"), "\xEF\xBF\xBD");
    // 0xD0 opens a two-byte sequence whose second byte is absent, so the cut tail is reported like
    // an invalid byte.
    EXPECT_EQ(FirstUnstorableCharacter("cut \xD0"), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeWindows1251("a✓"), std::nullopt);
    // The explicit length 10 carries the text past its NUL; built from the literal alone, the
    // string would end at "nul".
    EXPECT_EQ(FirstUnstorableCharacter(std::string("nul\0inside", 10)), std::nullopt);
}

TEST(Windows1251, KeepFirstCharactersCountsCharactersNotBytes) {
    // The three letters kept take six bytes; a cut after three bytes would split the second one.
    EXPECT_EQ(KeepFirstCharacters("абвгд", 3), "абв");
    EXPECT_EQ(KeepFirstCharacters("ab", 3), "ab");
    EXPECT_EQ(KeepFirstCharacters("abc", 3), "abc");
    EXPECT_EQ(KeepFirstCharacters("a€b", 2), "a€");
    EXPECT_EQ(KeepFirstCharacters("", 0), "");
}

}  // namespace
}  // namespace tsifrant
