#include "graph_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace tsifrant {

GraphPicture::GraphPicture(const plot::Raster& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setFixedSize(plot::Raster::Size, plot::Raster::Size);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
}

void GraphPicture::paintEvent(QPaintEvent*) {
    if (picture_.HasPicture()) {
        QPainter(this).drawImage(0, 0, picture_.Image());
    }
}

void GraphPicture::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->position().toPoint());
}

void GraphPicture::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->position().toPoint());
}

}  // namespace tsifrant
