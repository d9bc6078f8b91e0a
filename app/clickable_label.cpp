// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickable_label.h"

#include <QMouseEvent>

namespace tsifrant {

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

}  // namespace tsifrant
