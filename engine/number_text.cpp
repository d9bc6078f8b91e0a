#include "number_text.h"

#include <locale.h>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "exact_decimal.h"
#include "faults.h"

namespace tsifrant {
namespace {

constexpr std::uint64_t Fifteen = 1000000000000000ULL;  // 10^15

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C locale for strtold_l, made once; reading never depends on the process locale.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Eighteen significant digits by the general conversion, for values outside the fast path.
EighteenDigits GeneralEighteenDigits(long double magnitude) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    EighteenDigits result{0, 0};
    const char* p = buffer;
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            result.Digits = result.Digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), written.ptr, result.Exponent);
    return result;
}

}  // namespace

std::size_t WriteNumberText(long double x, char* buffer) {
    if (std::isnan(x)) {
        throw ArithmeticFault::InvalidOperation();
    }
    if (std::isinf(x)) {
        throw ArithmeticFault::Overflow();
    }
    char* out = buffer;
    if (x == 0) {
        *out++ = '0';
        return 1;
    }
    const long double magnitude = std::fabs(x);
    const auto exact = ExactEighteenDigits(magnitude);
    const EighteenDigits eighteen = exact ? *exact : GeneralEighteenDigits(magnitude);

    // The sixteenth digit rounds the fifteenth.
    std::uint64_t fifteen = eighteen.Digits / 1000;
    int exponent = eighteen.Exponent + 1;  // of the form 0.d1d2... × 10^exponent
    if ((eighteen.Digits / 100) % 10 >= 5 && ++fifteen == Fifteen) {
        fifteen = Fifteen / 10;
        ++exponent;
    }
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits, fifteen);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    auto put = [&out](const char* from, int n) {
        for (int k = 0; k < n; ++k) {
            *out++ = from[k];
        }
    };
    auto zeros = [&out](int n) {
        for (int k = 0; k < n; ++k) {
            *out++ = '0';
        }
    };

    if (x < 0) {
        *out++ = '-';
    }
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            *out++ = '0';
            *out++ = ',';
            zeros(-exponent);
            put(digits, count);
        } else if (count <= exponent) {
            put(digits, count);
            zeros(exponent - count);
        } else {
            put(digits, exponent);
            *out++ = ',';
            put(digits + exponent, count - exponent);
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = ',';
            put(digits + 1, count - 1);
        }
        *out++ = 'E';
        out = std::to_chars(out, buffer + NumberTextCapacity, exponent - 1).ptr;
    }
    return static_cast<std::size_t>(out - buffer);
}

std::string ToNumberText(long double x) {
    char buffer[NumberTextCapacity];
    return std::string(buffer, WriteNumberText(x, buffer));
}

std::size_t WriteBracketedNumberText(long double x, char* buffer) {
    buffer[0] = '(';
    const std::size_t length = WriteNumberText(x, buffer + 1) + 2;
    buffer[length - 1] = ')';
    return length;
}

std::string BracketedNumberText(long double x) {
    char buffer[BracketedNumberTextCapacity];
    return std::string(buffer, WriteBracketedNumberText(x, buffer));
}

long double ReadNumber(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t k = 0;
    while (k < size && text[k] == ' ') {
        ++k;
    }
    bool negative = false;
    const std::size_t signAt = k;
    if (k < size && (text[k] == '+' || text[k] == '-')) {
        negative = text[k++] == '-';
    }
    // The significant digits gathered while they fit in 64 bits, for the exact fast path.
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;  // decimal exponent of the mantissa's last digit
    bool fits = true;
    auto gather = [&](char digit, bool fraction) {
        if (mantissa == 0 && digit == '0') {
            scale -= fraction ? 1 : 0;
            return;
        }
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
            ++significant;
            scale -= fraction ? 1 : 0;
        } else if (digit != '0') {
            fits = false;
        } else {
            scale += fraction ? 0 : 1;
        }
    };
    const std::size_t wholeAt = k;
    while (k < size && IsDigit(text[k])) {
        gather(text[k++], false);
    }
    const std::size_t commaAt = k;
    bool comma = false;
    if (k < size && text[k] == ',') {
        comma = true;
        ++k;
        while (k < size && IsDigit(text[k])) {
            gather(text[k++], true);
        }
    }
    const std::size_t mantissaEnd = k;
    if (commaAt == wholeAt && !comma) {
        throw ConversionError(std::string(text));
    }
    int power = 0;
    bool powerNegative = false;
    std::size_t powerAt = 0;
    std::size_t powerEnd = 0;
    if (k < size && (text[k] == 'E' || text[k] == 'e')) {
        ++k;
        if (k < size && (text[k] == '+' || text[k] == '-')) {
            powerNegative = text[k++] == '-';
        }
        powerAt = k;
        // Exponent digits are taken only while the exponent read so far is below 500.
        while (k < size && IsDigit(text[k]) && power < 500) {
            power = power * 10 + (text[k++] - '0');
        }
        powerEnd = k;
    }
    while (k < size && text[k] == ' ') {
        ++k;
    }
    if (k != size) {
        throw ConversionError(std::string(text));
    }
    if (mantissa == 0 && fits) {
        return negative ? -0.0L : 0.0L;
    }
    if (fits) {
        const int exponent = scale + (powerNegative ? -power : power);
        if (const auto value = ExactDecimalToExtended(negative, mantissa, exponent)) {
            return *value;
        }
    }
    // The general conversion, on the same number in the C syntax.
    std::string c(text.substr(signAt, commaAt - signAt));
    c += '.';
    if (comma) {
        c.append(text.substr(commaAt + 1, mantissaEnd - commaAt - 1));
    }
    if (powerEnd > powerAt) {
        c += powerNegative ? "e-" : "e";
        c.append(text.substr(powerAt, powerEnd - powerAt));
    }
    const long double value = strtold_l(c.c_str(), nullptr, CLocale());
    if (std::isinf(value)) {
        throw ConversionError(std::string(text));
    }
    return value;
}

}  // namespace tsifrant
