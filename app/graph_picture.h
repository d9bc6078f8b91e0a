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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    const plot::Raster& picture_;
};

}  // namespace tsifrant
