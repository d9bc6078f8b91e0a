// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace tsifrant {

// Draws a raster held by reference, which must outlive the widget, and turns mouse input into
// signals; nothing here repaints when the raster changes.
GraphPicture::GraphPicture(const plot::Raster& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    // The image is drawn unscaled at the origin, so event positions serve directly as picture
    // pixels.
    setFixedSize(plot::Raster::Size, plot::Raster::Size);
    setCursor(Qt::CrossCursor);
    // Without tracking, Qt sends moves only while a button is held.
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

void GraphPicture::mouseDoubleClickEvent(QMouseEvent*) {
    emit DoubleClicked();
}

void GraphPicture::wheelEvent(QWheelEvent* event) {
    constexpr int NotchAngle = 120;  // eighths of a degree
    wheelRemainder_ += event->angleDelta().y();
    // Division truncates toward zero, so both directions behave alike: 150 emits 1 and keeps 30,
    // -150 emits -1 and keeps -30.
    const int notches = wheelRemainder_ / NotchAngle;
    wheelRemainder_ -= notches * NotchAngle;
    event->accept();
    if (notches != 0) {
        emit WheelTurned(notches);
    }
}

}  // namespace tsifrant
