#pragma once

#include <QWidget>

#include "engine_context.h"
#include "message_sink.h"

class QLineEdit;

namespace tsifrant {

// The page "Производная" (TabSheet5), whose tab is hidden.
class DerivativePage : public QWidget {
    Q_OBJECT
  public:
    DerivativePage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

  private:
    // "Решить": the derivative of Edit23's formula at Edit25's point into Edit24.
    void BitBtn1Click();

    EngineContext& engine_;
    MessageSink& messages_;
    QLineEdit* Edit23_ = nullptr;
    QLineEdit* Edit25_ = nullptr;
    QLineEdit* Edit24_ = nullptr;
};

}  // namespace tsifrant
