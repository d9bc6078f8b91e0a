// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace tsifrant {

// A list whose lines have no place on the screen while the list is hidden. The toolkit tells
// assistive technology that a line shows when its place lies within the list's, whether or
// not the list itself is shown; a line of a page behind another one would be read as showing.
class ShownLinesList : public QListWidget {
  public:
    using QListWidget::QListWidget;

    QRect visualRect(const QModelIndex& index) const override {
        return isVisible() ? QListWidget::visualRect(index) : QRect();
    }
};

}  // namespace tsifrant
