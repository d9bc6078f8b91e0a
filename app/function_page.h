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

    // Adds a function's line to Memo3.
    void AddCreatedLine(const QString& line);

  public slots:
    // "Создать" and Action9: makes a function from the fields. Nothing happens before a range
    // kind is chosen.
    void Button38Click();

  signals:
    // A function was made; the expression page lists it (ListBox3 item, Memo5 line).
    void OperatorCreated(const QString& name, const QString& standardLine);

  private:
    QWidget* CreateDefinitionGroup();
    QWidget* CreateCreatedGroup();
    void RadioButton24Click();
    void RadioButton25Click();

    EngineContext& engine_;
    MessageSink& messages_;
    std::uint8_t ChosenRangeKind = 0;
    QLineEdit* Edit13_ = nullptr;
    QLineEdit* Edit14_ = nullptr;
    QLineEdit* Edit22_ = nullptr;
    QLineEdit* Edit15_ = nullptr;
    QLineEdit* Edit16_ = nullptr;
    QLabel* Label27_ = nullptr;
    QPushButton* Button38_ = nullptr;
    QPlainTextEdit* Memo3_ = nullptr;
};

}  // namespace tsifrant
