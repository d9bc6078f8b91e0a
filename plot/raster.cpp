// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <algorithm>
#include <cstdlib>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace tsifrant::plot {

namespace {

// 96 dots per inch, so that 5 points come out at the same pixel size on every machine.
constexpr int DotsPerMeter = 3780;
constexpr int LabelPointSize = 5;

// Minor-axis offset of step k of a line whose major axis spans steps and minor axis span: the
// nearest pixel to the ideal line, halves away from the start.
std::int64_t MinorOffset(std::int64_t k, std::int64_t span, std::int64_t steps) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(k, span, &product) && product < (std::int64_t{1} << 61) &&
        steps < (std::int64_t{1} << 61)) {
        return (2 * product + steps) / (2 * steps);  // the same quotient without 128 bits
    }
    const __int128 twice = __int128{2} * k * span + steps;
    return static_cast<std::int64_t>(twice / (__int128{2} * steps));
}

}  // namespace

QRgb ToRgb(ColourValue colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int64_t HoldFar(std::int64_t coordinate) {
    return std::clamp(coordinate, -FarCoordinate, FarCoordinate);
}

QRgb Raster::Pixel(int x, int y) const {
    if (image_.isNull()) {
        return ToRgb(White);
    }
    return image_.pixel(x, y);
}

void Raster::EnsurePicture() {
    if (image_.isNull()) {
        image_ = QImage(Size, Size, QImage::Format_RGB32);
        image_.setDotsPerMeterX(DotsPerMeter);
        image_.setDotsPerMeterY(DotsPerMeter);
        image_.fill(ToRgb(White));
    }
}

void Raster::Clear() {
    EnsurePicture();
    image_.fill(ToRgb(White));
    if (log_) {
        log_->Steps.clear();
    }
}

void Raster::Paint(std::int64_t x, std::int64_t y, QRgb colour) {
    if (x >= 0 && x < Size && y >= 0 && y < Size) {
        // The picture is 32-bit RGB: one word a pixel, written as setPixel would write it.
        reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)))[x] = 0xFF000000U | colour;
    }
}

void Raster::SetPixel(std::int64_t x, std::int64_t y, ColourValue colour) {
    EnsurePicture();
    Paint(x, y, ToRgb(colour));
    if (log_ && x >= 0 && x < Size && y >= 0 && y < Size) {
        log_->Steps.push_back({DrawingLog::Kind::Dot, x, y, x, y, colour, {}, {}});
    }
}

void Raster::MoveTo(std::int64_t x, std::int64_t y) {
    penX_ = HoldFar(x);
    penY_ = HoldFar(y);
}

void Raster::LineTo(std::int64_t x, std::int64_t y) {
    EnsurePicture();
    x = HoldFar(x);
    y = HoldFar(y);
    const std::int64_t dx = x - penX_;
    const std::int64_t dy = y - penY_;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    // Walk the major axis; only the steps whose major coordinate lies inside the picture are
    // visited, so a long line costs no more than a short one.
    const std::int64_t start = alongX ? penX_ : penY_;
    const std::int64_t minorStart = alongX ? penY_ : penX_;
    const std::int64_t steps = std::abs(alongX ? dx : dy);
    const std::int64_t span = std::abs(alongX ? dy : dx);
    const std::int64_t majorSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    std::int64_t first = majorSign > 0 ? -start : start - (Size - 1);
    std::int64_t last = majorSign > 0 ? (Size - 1) - start : start;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    if (log_ && steps > 0) {
        log_->Steps.push_back({DrawingLog::Kind::Line, penX_, penY_, x, y, pen_, {}, {}});
    }
    const QRgb colour = ToRgb(pen_);
    for (std::int64_t k = first; k <= last; ++k) {
        const std::int64_t major = start + majorSign * k;
        const std::int64_t minor = minorStart + minorSign * MinorOffset(k, span, steps);
        if (alongX) {
            Paint(major, minor, colour);
        } else {
            Paint(minor, major, colour);
        }
    }
    penX_ = x;
    penY_ = y;
}

void Raster::DrawLabel(std::int64_t x, std::int64_t y, const std::string& text) {
    EnsurePicture();
    QFont font = QGuiApplication::font();
    font.setPointSize(LabelPointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    const QString label = QString::fromUtf8(text);
    QPainter painter(&image_);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(label);
    const int height = metrics.height();
    // A box wholly outside the picture is skipped, so only small coordinates reach the painter.
    if (x >= Size || y >= Size || x + width <= 0 || y + height <= 0) {
        return;
    }
    const QRect box(static_cast<int>(x), static_cast<int>(y), width, height);
    painter.fillRect(box, QColor(ToRgb(White)));
    painter.setPen(QColor(ToRgb(Black)));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
    if (log_) {
        log_->Steps.push_back({DrawingLog::Kind::Label, x, y, x, y, Black, box, text});
    }
}

}  // namespace tsifrant::plot
