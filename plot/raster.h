// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QImage>

#include "drawing_log.h"
#include "plot_view.h"

namespace tsifrant::plot {

// A colour as the graph list stores it: red in the low byte, green in the middle byte, blue in
// the high byte.
using ColourValue = std::uint32_t;
inline constexpr ColourValue Black = 0x000000;
inline constexpr ColourValue White = 0xFFFFFF;

QRgb ToRgb(ColourValue colour);

// Points farther out than this are held at this distance. They are never painted, and the
// line and offset arithmetic stays far from overflow; the plotter draws no oblique line that
// reaches so far, so no painted pixel changes.
inline constexpr std::int64_t FarCoordinate = std::int64_t{1} << 30;
std::int64_t HoldFar(std::int64_t coordinate);

// The PictureSize × PictureSize picture with a pen. It holds no image until its first drawing,
// which makes it white. A line paints its start and every pixel up to its end, but not the end;
// whatever falls outside the picture is not painted.
class Raster {
  public:
    static constexpr int Size = PictureSize;

    bool HasPicture() const { return !image_.isNull(); }
    // Null before the first drawing.
    const QImage& Image() const { return image_; }
    // White for a picture that holds no image yet.
    QRgb Pixel(int x, int y) const;

    // Paints every pixel white.
    void Clear();

    ColourValue Pen() const { return pen_; }
    void SetPen(ColourValue colour) { pen_ = colour; }

    void SetPixel(std::int64_t x, std::int64_t y, ColourValue colour);
    void MoveTo(std::int64_t x, std::int64_t y);
    // Paints from the pen position up to (x, y), (x, y) itself excluded, and moves the pen
    // there; nothing is painted when the pen is already there.
    void LineTo(std::int64_t x, std::int64_t y);
    // Black text in the default face at 5 points on an opaque white box, its top-left corner
    // at (x, y): the box hides whatever lies under it.
    void DrawLabel(std::int64_t x, std::int64_t y, const std::string& text);

    // Keeps every later drawing step in the log too (none when null); the log must outlive
    // the picture's drawing.
    void SetLog(DrawingLog* log) { log_ = log; }
    // The log of the drawing since the picture was last cleared, or null when none is kept.
    const DrawingLog* Log() const { return log_; }

  private:
    void EnsurePicture();
    void Paint(std::int64_t x, std::int64_t y, QRgb colour);

    QImage image_;
    ColourValue pen_ = Black;
    std::int64_t penX_ = 0;
    std::int64_t penY_ = 0;
    DrawingLog* log_ = nullptr;
};

}  // namespace tsifrant::plot
