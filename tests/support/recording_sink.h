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

    QStringList messages;
    QStringList errors;
};

}  // namespace tsifrant
