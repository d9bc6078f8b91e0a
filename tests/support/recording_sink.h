// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "message_sink.h"

namespace tsifrant {

// Records what the window would show in its message boxes, so window tests never wait on a
// modal box.
class RecordingSink : public MessageSink {
  public:
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowError(const QString& text) override { errors << text; }
    bool Confirm(const QString& question) override {
        questions << question;
        return confirmed;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
    bool confirmed = false;  // the answer to every question
};

}  // namespace tsifrant
