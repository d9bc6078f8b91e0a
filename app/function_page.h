// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>

#include "engine_context.h"
#include "message_sink.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tsifrant {

// The page "Создание компонента" (TabSheet4): the fields of a new user function, the choice
// of its argument range, "Создать", and the memo of created functions.
class FunctionPage : public QWidget {
    Q_OBJECT
  public:
    FunctionPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    // Adds a function's line to the memo of created functions.
    void AddCreatedLine(const QString& line);

  public slots:
    // "Создать" and Action9: makes a function from the fields. Nothing happens before a range
    // kind is chosen.
    void CreateFunction();

  signals:
    // A function was made; the expression page lists its name and its line.
    void FunctionCreated(const QString& name, const QString& standardLine);

  private:
    QWidget* CreateDefinitionGroup();
    QWidget* CreateCreatedGroup();
    // "Интервал" or "Два промежутка": shows the range's shape and lets "Создать" run.
    void ChooseRangeKind(ArgumentRange kind, const QString& shape);

    EngineContext& engine_;
    MessageSink& messages_;
    ArgumentRange chosenRangeKind_{};
    struct {
        QLineEdit* name = nullptr;
        QLineEdit* formula = nullptr;
        QLineEdit* comment = nullptr;
        QLineEdit* firstLimit = nullptr;
        QLineEdit* secondLimit = nullptr;
    } fields_;
    QLabel* rangeShape_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QPlainTextEdit* createdMemo_ = nullptr;
};

}  // namespace tsifrant
