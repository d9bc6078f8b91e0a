#pragma once

#include <QWidget>

#include "engine_context.h"
#include "message_sink.h"

namespace tsifrant {

// The page "Производная" (TabSheet5), whose tab is hidden.
class DerivativePage : public QWidget {
    Q_OBJECT
public:
    DerivativePage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

private:
    EngineContext& engine_;
    MessageSink& messages_;
};

}  // namespace tsifrant
