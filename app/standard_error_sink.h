// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdio>

#include "message_sink.h"

namespace tsifrant {

// Messages while the desktop session ends: nobody is there to answer a box, so they go to
// standard error (the session's log), and a question is answered yes.
class StandardErrorSink : public MessageSink {
  public:
    void ShowMessage(const QString& text) override { Write(text); }
    void ShowError(const QString& text) override { Write(text); }
    bool Confirm(const QString&) override { return true; }

  private:
    static void Write(const QString& text) {
        std::fprintf(stderr, "tsifrant: %s\n", text.toUtf8().constData());
    }
};

}  // namespace tsifrant
