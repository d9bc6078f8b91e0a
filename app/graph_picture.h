// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

#include "raster.h"

namespace tsifrant {

// Image1: shows the plot picture, 400 × 400 pixels, under a cross pointer, and reports the
// pixel under the pointer. Blank until the picture's first drawing.
class GraphPicture : public QWidget {
    Q_OBJECT
  public:
    explicit GraphPicture(const plot::Raster& picture, QWidget* parent = nullptr);

  signals:
    void Pressed(QPoint pixel);
    void Moved(QPoint pixel);
    // The wheel turned by whole notches: positive away from the user.
    void WheelTurned(int notches);
    // A double click: the big graph is asked for.
    void DoubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    const plot::Raster& picture_;
    int wheelRemainder_ = 0;  // a fine-stepping wheel's turn short of a whole notch
};

}  // namespace tsifrant
