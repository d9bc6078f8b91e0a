#include "number_text.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "faults.h"

namespace tsifrant {
namespace {

constexpr int ReadDigits = 18;  // digits written before the 15-digit rounding
constexpr int ShownDigits = 15;

// The C locale for strtold_l, made once; reading never depends on the process locale.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ToNumberText(long double x) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    if (x == 0) {
        return "0";
    }
    // 18 significant digits, correctly rounded: "d.ddddddddddddddddde±x".
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x),
                                       std::chars_format::scientific, ReadDigits - 1);
    const char* end = written.ptr;
    char digits[ReadDigits + 1];
    int count = 0;
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            digits[count++] = *p;
        }
    }
    int exponent = 0;  // of the form 0.d1d2... x 10^exponent
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    exponent += 1;

    // The sixteenth digit rounds the fifteenth.
    count = ShownDigits;
    if (digits[ShownDigits] >= '5') {
        int k = ShownDigits - 1;
        while (k >= 0 && digits[k] == '9') {
            digits[k--] = '0';
        }
        if (k < 0) {
            digits[0] = '1';
            for (int m = 1; m < ShownDigits; ++m) {
                digits[m] = '0';
            }
            exponent += 1;
        } else {
            digits[k] += 1;
        }
    }
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }

    std::string text;
    text.reserve(32);
    if (x < 0) {
        text += '-';
    }
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += "0,";
            text.append(static_cast<std::size_t>(-exponent), '0');
            text.append(digits, static_cast<std::size_t>(count));
        } else {
            for (int k = 0; k < exponent; ++k) {
                text += k < count ? digits[k] : '0';
            }
            if (count > exponent) {
                text += ',';
                text.append(digits + exponent, static_cast<std::size_t>(count - exponent));
            }
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += ',';
            text.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        text += 'E';
        char power[16];
        const auto done = std::to_chars(power, power + sizeof power, exponent - 1);
        text.append(power, done.ptr);
    }
    return text;
}

long double ReadNumber(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t k = 0;
    while (k < size && text[k] == ' ') {
        ++k;
    }
    std::string c;  // the same number in the C syntax
    c.reserve(size + 4);
    if (k < size && (text[k] == '+' || text[k] == '-')) {
        c += text[k++];
    }
    std::size_t taken = 0;
    while (k < size && IsDigit(text[k])) {
        c += text[k++];
        ++taken;
    }
    if (k < size && text[k] == ',') {
        c += '.';
        ++k;
        ++taken;
        while (k < size && IsDigit(text[k])) {
            c += text[k++];
        }
    }
    if (taken == 0) {
        throw ConversionError(std::string(text));
    }
    if (c.size() == 1 || (c.size() == 2 && (c[0] == '+' || c[0] == '-'))) {
        c.insert(c.size() - 1, "0");  // "," alone reads as 0
    }
    if (k < size && (text[k] == 'E' || text[k] == 'e')) {
        ++k;
        std::string power = "e";
        if (k < size && (text[k] == '+' || text[k] == '-')) {
            power += text[k++];
        }
        int value = 0;
        bool any = false;
        // Exponent digits are taken only while the exponent read so far is below 500.
        while (k < size && IsDigit(text[k]) && value < 500) {
            value = value * 10 + (text[k] - '0');
            power += text[k++];
            any = true;
        }
        if (any) {
            c += power;
        }
    }
    while (k < size && text[k] == ' ') {
        ++k;
    }
    if (k != size) {
        throw ConversionError(std::string(text));
    }
    const long double value = strtold_l(c.c_str(), nullptr, CLocale());
    if (std::isinf(value)) {
        throw ConversionError(std::string(text));
    }
    return value;
}

}  // namespace tsifrant
