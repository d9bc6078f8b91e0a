// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace tsifrant {

// A text that is not a number. The message is the one the user sees in the error box.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const std::string& text)
        : std::runtime_error("'" + Shown(text) + "' is not a valid floating point value") {}

  private:
    // The message is read as a C string (what()), where a NUL would end it: each NUL of the
    // text is shown as the visible mark "␀" instead.
    static std::string Shown(const std::string& text) {
        std::string shown;
        shown.reserve(text.size());
        for (const char character : text) {
            if (character == '\0') {
                shown += "\u2400";
            } else {
                shown += character;
            }
        }
        return shown;
    }
};

// A floating-point fault detected by the engine: division by zero, overflow, an invalid
// operation or a value too large to round.
class ArithmeticFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;

    static ArithmeticFault DivisionByZero() {
        return ArithmeticFault("Floating point division by zero");
    }
    static ArithmeticFault Overflow() { return ArithmeticFault("Floating point overflow"); }
    static ArithmeticFault InvalidOperation() {
        return ArithmeticFault("Invalid floating point operation");
    }
};

}  // namespace tsifrant
