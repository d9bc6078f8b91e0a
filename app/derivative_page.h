// SPDX-License-Identifier: GPL-3.0-or-later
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
    // "Решить": the derivative of the formula at the point into the answer field.
    void SolveDerivative();

    EngineContext& engine_;
    MessageSink& messages_;
    QLineEdit* formulaEdit_ = nullptr;
    QLineEdit* pointEdit_ = nullptr;
    QLineEdit* answerEdit_ = nullptr;
};

}  // namespace tsifrant
