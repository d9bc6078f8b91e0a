// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tsifrant {

// The window's way to show messages. The real window shows message boxes; tests record the
// texts instead of waiting on a modal box.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // The simple message box with an OK button, captioned with the application's title.
    virtual void ShowMessage(const QString& text) = 0;
    // The error box for a failure that abandons a handler (ConversionError, ArithmeticFault,
    // a file error).
    virtual void ShowError(const QString& text) = 0;
    // A question with the buttons "Да" and "Нет"; true for "Да". "Нет" is the default answer.
    virtual bool Confirm(const QString& question) = 0;
};

}  // namespace tsifrant
