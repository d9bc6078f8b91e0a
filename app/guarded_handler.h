// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "faults.h"
#include "file_error.h"
#include "file_messages.h"
#include "message_sink.h"

namespace tsifrant {

// Runs one handler: a ConversionError, ArithmeticFault or other failure ends it and shows the
// error box; the window goes on. Returns false when the handler was abandoned.
template <typename Handler>
bool RunGuarded(MessageSink& messages, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const FileError& failure) {
        messages.ShowError(FileFaultMessage(failure.Fault()));
        return false;
    } catch (const std::exception& failure) {
        messages.ShowError(QString::fromUtf8(failure.what()));
        return false;
    }
}

}  // namespace tsifrant
