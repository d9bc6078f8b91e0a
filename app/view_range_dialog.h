// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <optional>

#include "smooth_view.h"

class QLabel;
class QLineEdit;

namespace tsifrant {

// «Диапазоны»: the big graph's x and y ranges typed exactly, numbers with a comma or a point.
class ViewRangeDialog : public QDialog {
    Q_OBJECT
  public:
    ViewRangeDialog(const plot::SmoothView& view, QWidget* parent = nullptr);

    // The ranges typed, when they make a view.
    std::optional<plot::SmoothView> TypedView() const;

    void accept() override;

  private:
    QLineEdit* xFrom_ = nullptr;
    QLineEdit* xTo_ = nullptr;
    QLineEdit* yFrom_ = nullptr;
    QLineEdit* yTo_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace tsifrant
