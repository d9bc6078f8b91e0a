// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tsifrant {

// The function file holds its texts in Windows-1251; the program works in UTF-8.

// UTF-8 text of Windows-1251 bytes. The one byte with no character, 0x98, becomes U+FFFD; the
// record keeps its raw bytes, so an unchanged text is written back exactly as it was read.
std::string DecodeWindows1251(std::string_view bytes);

// Windows-1251 bytes of a UTF-8 text, or none when a character has no Windows-1251 form
// (or the text is not valid UTF-8).
std::optional<std::string> EncodeWindows1251(std::string_view utf8);

// The first character of a UTF-8 text that has no Windows-1251 form, or none when the whole
// text can be stored. A byte that is not valid UTF-8 is given as U+FFFD.
std::optional<std::string> FirstUnstorableCharacter(std::string_view utf8);

// The first count characters of a UTF-8 text (every Windows-1251 character is one code point).
std::string_view KeepFirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace tsifrant
