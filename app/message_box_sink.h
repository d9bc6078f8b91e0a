// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "message_sink.h"

namespace tsifrant {

// Shows messages in modal boxes captioned with the application's title.
class MessageBoxSink : public MessageSink {
  public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool Confirm(const QString& question) override;
};

}  // namespace tsifrant
