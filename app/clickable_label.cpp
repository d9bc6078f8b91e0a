// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickable_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tsifrant {

namespace {

// What assistive technology sees of a clickable label: a button or a link with its caption as
// name, pressed by the press action.
class ClickableLabelAccessible : public QAccessibleWidget {
  public:
    explicit ClickableLabelAccessible(ClickableLabel* label)
        : QAccessibleWidget(label, label->ActsAs() == ClickableLabel::Role::Link
                                       ? QAccessible::Link
                                       : QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit static_cast<ClickableLabel*>(widget())->Clicked();
        }
    }
};

QAccessibleInterface* ClickableLabelInterface(const QString& className, QObject* object) {
    auto* label = qobject_cast<ClickableLabel*>(object);
    if (label == nullptr ||
        className != QLatin1String(ClickableLabel::staticMetaObject.className()) ||
        label->ActsAs() == ClickableLabel::Role::Picture) {
        return nullptr;
    }
    return new ClickableLabelAccessible(label);
}

}  // namespace

void ClickableLabel::ActAs(Role role) {
    // Qt keeps the factories for the application's life; one is enough for every label.
    static const bool installed = [] {
        QAccessible::installFactory(ClickableLabelInterface);
        return true;
    }();
    static_cast<void>(installed);
    role_ = role;
    setFocusPolicy(Qt::StrongFocus);
    // An interface asked for before, when the label was given its name, still says "text".
    QAccessibleInterface* known = QAccessible::queryAccessibleInterface(this);
    if (known != nullptr && dynamic_cast<ClickableLabelAccessible*>(known) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the label and released elsewhere is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void ClickableLabel::enterEvent(QEnterEvent* event) {
    emit Entered();
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event) {
    emit Left();
    QLabel::leaveEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (role_ != Role::Picture && event->modifiers() == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The keyboard's place: a dotted frame in the text's colour, inside the designed box.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace tsifrant
