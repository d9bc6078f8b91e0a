#include "scanners.h"

#include "marks.h"

namespace tsifrant {
namespace {

// text[from..to], 1-based and inclusive; empty when to < from.
std::string_view Slice(std::string_view text, std::size_t from, std::size_t to) {
    if (to < from) {
        return {};
    }
    return text.substr(from - 1, to - from + 1);
}

}  // namespace

supstr ScanLeftOperand(std::string_view text, std::size_t p) {
    auto at = [&](std::size_t k) { return text[k - 1]; };
    std::size_t k = p - 1;
    // A sign right after "E" belongs to the exponent («1,5E-7»).
    while (k != 1 && (IsNumberChar(at(k)) || at(k - 1) == 'E')) {
        --k;
    }
    if (k == p - 1 && k > 1) {
        return {"", ErrorMark};
    }
    if (at(k) == '-' || k == 1) {
        return {Slice(text, 1, k - 1), Slice(text, k, p - 1)};
    }
    return {Slice(text, 1, k), Slice(text, k + 1, p - 1)};
}

supstr ScanRightOperand(std::string_view text, std::size_t p) {
    const std::size_t e = text.size();
    if (p >= e) {
        return {};
    }
    auto at = [&](std::size_t k) { return text[k - 1]; };
    std::size_t k = p + 1;
    for (;;) {
        const bool belongs = IsNumberChar(at(k)) || (at(k - 1) == 'E' && at(k) < '0');
        if (belongs && k < e) {
            ++k;
        } else if (k == p + 1 && at(k) == '-') {
            if (k == e) {
                return {};
            }
            ++k;
        } else {
            break;
        }
    }
    if (k == p + 1 && k < e) {
        return {"", ErrorMark};
    }
    if (k == e && at(e) == ')') {
        return {Slice(text, e, e), Slice(text, p + 1, e - 1)};
    }
    if (k < e) {
        return {Slice(text, k, e), Slice(text, p + 1, k - 1)};
    }
    return {"", Slice(text, p + 1, e)};
}

supstr ScanFunctionName(std::string_view text, std::size_t q) {
    auto at = [&](std::size_t k) { return text[k - 1]; };
    std::size_t k = q;
    while (k != 1 && IsNameChar(at(k))) {
        --k;
    }
    if (k == 1 && at(1) >= 'a' && at(1) <= 'z') {
        return {"", Slice(text, 1, q)};
    }
    return {Slice(text, 1, k), Slice(text, k + 1, q)};
}

}  // namespace tsifrant
