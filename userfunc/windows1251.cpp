// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tsifrant {

namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

class Converter {
  public:
    // iconv_open takes the target encoding first and reports failure as -1, not null. Throwing
    // here means the destructor does not run, so iconv_close never gets that invalid handle.
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("No conversion from ") + from + " to " + to);
        }
    }
    // A copy would close the same handle a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    // Converts as much of input as it can; on return input holds what could not be converted
    // (empty when all went through).
    void Convert(std::string_view& input, std::string& output) {
        // Four output bytes per input byte cover the widest case, one Windows-1251 byte to
        // three UTF-8 bytes.
        std::string buffer(input.size() * 4, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        // The result is not checked: iconv stops at input it cannot convert, and inLeft shows how
        // far it got.
        iconv(handle_, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        input.remove_prefix(input.size() - inLeft);
        // Puts the handle back in its initial state, so the next call does not depend on where
        // this one stopped.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    }

  private:
    iconv_t handle_;
};

// Bytes in the UTF-8 sequence that the lead byte begins; 0 for a byte that begins none.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
    // leads above 0xF4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) {
        return 0;
    }
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string DecodeWindows1251(std::string_view bytes) {
    Converter converter("UTF-8", "CP1251");
    std::string text;
    converter.Convert(bytes, text);
    // Each round drops one byte, so the loop ends. For 41 98 42, "A" is converted first, 98
    // becomes U+FFFD, then "B" follows.
    while (!bytes.empty()) {
        text += ReplacementCharacter;
        bytes.remove_prefix(1);
        converter.Convert(bytes, text);
    }
    return text;
}

std::optional<std::string> EncodeWindows1251(std::string_view utf8) {
    Converter converter("CP1251", "UTF-8");
    std::string bytes;
    converter.Convert(utf8, bytes);
    if (!utf8.empty()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FirstUnstorableCharacter(std::string_view utf8) {
    Converter converter("CP1251", "UTF-8");
    std::string bytes;
    converter.Convert(utf8, bytes);
    if (utf8.empty()) {
        return std::nullopt;
    }
    // Convert stopped at the offending character, so it is now at the front.
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8.front()));
    const std::string_view character = utf8.substr(0, length);
    // substr cuts short at the end of the text: E2 86 alone has length 3 but size 2, and so is
    // invalid.
    bool valid = length > 0 && character.size() == length;
    for (std::size_t i = 1; valid && i < length; ++i) {
        valid = IsContinuationByte(static_cast<unsigned char>(character[i]));
    }
    return std::string(valid ? character : ReplacementCharacter);
}

std::string_view KeepFirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Only bytes that begin a character are counted. With count 2, "aяb" is cut at index 3,
        // before "b", so "я" keeps both its bytes. The result points into the caller's text.
        if (!IsContinuationByte(static_cast<unsigned char>(utf8[i])) && characters++ == count) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

}  // namespace tsifrant
