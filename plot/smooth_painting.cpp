// SPDX-License-Identifier: GPL-3.0-or-later
#include "smooth_painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "round_ticks.h"
#include "segment_clip.h"

namespace tsifrant::plot {

namespace {

// Draws a scene layer by layer with a QPainter: white ground, grid, shading, axes, curves, lines,
// marks and legend, each over the ones before. ScenePainter works out the tick steps, the axis
// positions and the visible rows once, when it is built, and its drawing steps share them. A
// curve's sampled values become picture units, are cut to a box as strokes, and are then drawn in
// one of three ways: in value coordinates, as bundles of hairlines on a raster, or as plain
// polylines. The legend's place is computed outside the class, from the same font and paddings
// that draw it.
constexpr double LabelGap = 3;
constexpr double TickLength = 4;
constexpr double EdgeMargin = 2;
constexpr double LegendPadding = 6;
constexpr double LegendSample = 30;
constexpr double MarkRadius = 3.5;
constexpr double DotRadius = 1.75;

// Red is in the lowest byte: 0xFF8000 gives red 0, green 0x80 and blue 0xFF.
QColor ColourOf(ColourValue colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Shared by ScenePainter and LegendBox, so that the legend's box is measured in the font its text
// is drawn in.
QFont LabelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(LabelPointSize);
    return font;
}

// A part of a curve's piece within a box, in picture units, and how far along the piece it
// starts, in device pixels: a dashed part takes up its dashes from there.
struct Stroke {
    QPolygonF Line;
    double Travelled = 0;
};

// A piece in picture units, cut to the box: points far beyond it would only strain the
// rasteriser, and a band of rows draws only its own part.
std::vector<Stroke> PictureStrokes(const ViewPlacement& place, const std::vector<CurvePoint>& piece,
                                   const QRectF& box, double ratio) {
    std::vector<Stroke> strokes;
    Stroke stroke;
    double travelled = 0;
    auto at = [&place](const CurvePoint& p) {
        // Near a pole the row can be enormous; the bound keeps the differences and lengths
        // computed from it finite.
        return QPointF(place.Column(p.X), std::clamp(place.Row(p.Y), -1e12, 1e12));
    };
    QPointF from = piece.empty() ? QPointF() : at(piece.front());
    for (std::size_t n = 1; n < piece.size(); ++n) {
        const QPointF to = at(piece[n]);
        if (const auto part = ClippedSegment(from, to, box)) {
            // ClippedSegment returns an unclipped start as it was given, so a segment that
            // continues the stroke begins at its last point. Anything else means that the curve
            // left the box and came back, and a new stroke starts.
            if (stroke.Line.isEmpty() || stroke.Line.back() != part->first) {
                // False only while no stroke has been started: one that has been started holds at
                // least two points.
                if (stroke.Line.size() > 1) {
                    strokes.push_back(std::move(stroke));
                }
                const QPointF skipped = part->first - from;
                // The way from the segment's start to the box counts too: with 30 pixels travelled
                // and 5 units skipped at a ratio of 2, the stroke starts at 40.
                stroke = {QPolygonF{part->first},
                          travelled + std::hypot(skipped.x(), skipped.y()) * ratio};
            }
            stroke.Line << part->second;
        }
        // Counted in full for segments outside the box as well, so that strokes cut to different
        // bands agree on where the dashes fall.
        travelled += std::hypot(to.x() - from.x(), to.y() - from.y()) * ratio;
        from = to;
    }
    if (stroke.Line.size() > 1) {
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

// Where value coordinates start in an SVG: at zero where six significant digits still tell a
// tenth of a pixel apart, else at the view's corner.
QPointF ValueOrigin(const ViewPlacement& place) {
    const SmoothView& v = place.View;
    // The largest value on the axis, measured in picture units. Up to 10 in a span of 20 over 800
    // units gives 400, and zero serves as the origin; up to 1001 in a span of 1 gives 800800, and
    // the corner is used.
    const long double xs = std::max(std::fabs(v.XFrom), std::fabs(v.XTo)) / v.XSpan() * place.Width;
    const long double ys =
        std::max(std::fabs(v.YFrom), std::fabs(v.YTo)) / v.YSpan() * place.Height;
    return xs < 1e5L && ys < 1e5L
               ? QPointF(0, 0)
               : QPointF(static_cast<double>(v.XFrom), static_cast<double>(v.YFrom));
}

// Serves one painting on one thread. It keeps references to the painter, the scene and the curves,
// which must all outlive it.
class ScenePainter {
  public:
    // The painter must already be active, because its device, engine and transform are read here.
    // Members are initialised in the order of their declaration, so font_ has to stay declared
    // before metrics_.
    ScenePainter(QPainter& painter, QSizeF size, const SmoothScene& scene,
                 const std::vector<SampledCurve>& curves, CurveCoordinates coordinates)
        : painter_(painter),
          size_(size),
          scene_(scene),
          curves_(curves),
          coordinates_(coordinates),
          place_{scene.View, size.width(), size.height()},
          font_(LabelFont()),
          metrics_(font_, painter.device()),
          ratio_(painter.device()->devicePixelRatioF()),
          hairlines_(coordinates == CurveCoordinates::Picture &&
                     painter.paintEngine()->type() == QPaintEngine::Raster) {
        const SmoothView& view = scene.View;
        // Ticks stand at least a sample label and 24 units apart. If the label is 46 wide, a span
        // of 20 over 800 units needs a step of at least 20 * 70 / 800 = 1.75, which becomes 2.
        xStep_ =
            RoundTickStep(view.XSpan(), size.width(), metrics_.horizontalAdvance("-0,0000") + 24);
        yStep_ = RoundTickStep(view.YSpan(), size.height(), metrics_.height() * 2.5);
        // When zero is out of view the axis is pinned to the nearer edge. The 1 taken off keeps it
        // inside: at a height of 300 it is at most at 299, drawn at 299.5. The size must be at
        // least one unit each way for the bounds to be in order.
        xAxisRow_ = std::clamp(place_.Row(0), 0.0, size.height() - 1);
        // What of the picture reaches the device: all of it, or a band of its rows.
        const QPaintDevice* device = painter.device();
        // The device's area taken back through the transform: a band 100 rows high, shifted up by
        // 100 at a ratio of 1, yields rows 100 to 200 of the picture.
        visible_ = painter.worldTransform()
                       .inverted()
                       .mapRect(QRectF(0, 0, device->width() / ratio_, device->height() / ratio_))
                       .intersected(QRectF(QPointF(0, 0), size));
        yAxisColumn_ = std::clamp(place_.Column(0), 0.0, size.width() - 1);
    }

    // State changed here is restored at the end, so the caller's painter comes back with its own
    // font, clip, pen and brush.
    void Paint() {
        painter_.save();
        painter_.setFont(font_);
        painter_.fillRect(QRectF(QPointF(0, 0), size_), Qt::white);
        painter_.setClipRect(QRectF(QPointF(0, 0), size_));
        if (scene_.Grid) {
            PaintGrid();
        }
        // Turned on after the grid, whose lines lie on whole pixels and need no smoothing.
        painter_.setRenderHint(QPainter::Antialiasing, true);
        PaintShaded();
        PaintAxes();
        PaintCurves();
        PaintLines();
        PaintMarks();
        if (scene_.Legend) {
            PaintLegend();
        }
        painter_.restore();
    }

    // Neither fills the ground nor reads the curves, so the marks can go over a picture that is
    // already there.
    void PaintMarksAlone() {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setClipRect(QRectF(QPointF(0, 0), size_));
        PaintMarks();
        painter_.restore();
    }

  private:
    // A thin line on whole pixels: crisp at any scale.
    double Crisp(double at) const { return std::floor(at) + 0.5; }

    void PaintGrid() {
        const SmoothView& view = scene_.View;
        const struct {
            long double step;
            QColor colour;
        } layers[] = {{xStep_.MinorValue(), QColor(0xEE, 0xEE, 0xEE)},
                      {xStep_.Value(), QColor(0xCC, 0xCC, 0xCC)}};
        const long double yLayers[] = {yStep_.MinorValue(), yStep_.Value()};
        // Minor lines first: each main line coincides with a minor one and has to cover it with
        // its darker grey.
        for (int layer = 0; layer < 2; ++layer) {
            // A pen of width zero is one device pixel wide whatever the scale.
            QPen pen(layers[layer].colour, 0);
            painter_.setPen(pen);
            for (const long double x : TickValues(view.XFrom, view.XTo, layers[layer].step)) {
                const double c = Crisp(place_.Column(x));
                painter_.drawLine(QPointF(c, 0), QPointF(c, size_.height()));
            }
            for (const long double y : TickValues(view.YFrom, view.YTo, yLayers[layer])) {
                const double r = Crisp(place_.Row(y));
                painter_.drawLine(QPointF(0, r), QPointF(size_.width(), r));
            }
        }
    }

    // The points of curve n's pieces from a to b, in picture units.
    QPolygonF CurveBetween(int n, long double a, long double b) const {
        QPolygonF points;
        // An index without a sampled curve gives no points, which PaintShaded treats as nothing to
        // fill.
        if (n < 0 || n >= static_cast<int>(curves_.size())) {
            return points;
        }
        for (const std::vector<CurvePoint>& piece : curves_[n].Pieces) {
            for (const CurvePoint& p : piece) {
                if (p.X >= a && p.X <= b) {
                    points << QPointF(place_.Column(p.X), std::clamp(place_.Row(p.Y), -1e6, 1e6));
                }
            }
        }
        return points;
    }

    void PaintShaded() {
        for (const ShadedRegion& region : scene_.Shaded) {
            // The outline runs from left to right along this curve, with all its pieces joined
            // into one polygon. Fewer than two points enclose nothing.
            QPolygonF area = CurveBetween(region.Curve, region.XFrom, region.XTo);
            if (area.size() < 2) {
                continue;
            }
            if (region.Other) {
                QPolygonF other = CurveBetween(*region.Other, region.XFrom, region.XTo);
                // Reversed, so that the outline returns from right to left; in the curve's own
                // order its closing sides would cross the area.
                std::reverse(other.begin(), other.end());
                area << other;
            } else {
                // The true row of zero, not xAxisRow_, which is pinned to the picture: shading has
                // to run towards zero even when zero is out of view. The clip cuts off the rest.
                const double axis = std::clamp(place_.Row(0), -1e6, 1e6);
                area << QPointF(area.back().x(), axis) << QPointF(area.front().x(), axis);
            }
            QColor fill = ColourOf(region.Colour);
            fill.setAlpha(60);
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(fill);
            painter_.drawPolygon(area);
        }
        painter_.setBrush(Qt::NoBrush);
    }

    void PaintAxes() {
        // The axes and tick marks are straight lines on whole pixels and stay sharp without
        // smoothing. It is turned on again at the end for the curves that follow.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        const double row = Crisp(xAxisRow_);
        const double column = Crisp(yAxisColumn_);
        painter_.setPen(QPen(Qt::black, 0));
        painter_.drawLine(QPointF(0, row), QPointF(size_.width(), row));
        painter_.drawLine(QPointF(column, 0), QPointF(column, size_.height()));
        const SmoothView& view = scene_.View;
        const double labelHeight = metrics_.height();
        // Labels below the x axis unless it lies at the bottom, left of the y axis unless at
        // the left edge.
        const bool labelsBelow = row + TickLength + LabelGap + labelHeight < size_.height();
        for (const long double x : TickValues(view.XFrom, view.XTo, xStep_.Value())) {
            const double c = Crisp(place_.Column(x));
            painter_.drawLine(QPointF(c, row - TickLength), QPointF(c, row + TickLength));
            // Both tests are needed: with zero out of view the axis is pinned to an edge, and
            // another tick can fall on it and must keep its label.
            if (std::fabs(c - column) < 1 && std::fabs(x) < xStep_.Value() / 2) {
                continue;  // zero is written once, by the y axis
            }
            const QString label = Text(TickLabel(x, xStep_.Value()));
            const double width = metrics_.horizontalAdvance(label);
            // Centred on the tick, then pushed inwards so that the first and last labels are not
            // cut by the picture's edge.
            const double left =
                std::clamp(c - width / 2, EdgeMargin, size_.width() - EdgeMargin - width);
            const double top = labelsBelow ? row + TickLength + LabelGap
                                           : row - TickLength - LabelGap - labelHeight;
            DrawLabel(QRectF(left, top, width, labelHeight), label);
        }
        const double widest = metrics_.horizontalAdvance(QStringLiteral("-0,00000"));
        // Decided once from a wide sample, not label by label, so that the whole column of labels
        // stands on one side of the axis.
        const bool labelsLeft = column - TickLength - LabelGap - widest > 0;
        for (const long double y : TickValues(view.YFrom, view.YTo, yStep_.Value())) {
            const double r = Crisp(place_.Row(y));
            painter_.drawLine(QPointF(column - TickLength, r), QPointF(column + TickLength, r));
            const QString label = Text(TickLabel(y, yStep_.Value()));
            const double width = metrics_.horizontalAdvance(label);
            const double top = std::clamp(r - labelHeight / 2, EdgeMargin,
                                          size_.height() - EdgeMargin - labelHeight);
            double left = labelsLeft ? column - TickLength - LabelGap - width
                                     : column + TickLength + LabelGap;
            // A label wider than the sample may still reach past the edge on the chosen side; this
            // brings it back in.
            left = std::clamp(left, EdgeMargin, size_.width() - EdgeMargin - width);
            if (std::fabs(r - row) < 1 && std::fabs(y) < yStep_.Value() / 2) {
                // Zero beside both axes, under the x axis when there is room.
                DrawLabel(QRectF(left, labelsBelow ? row + LabelGap : top, width, labelHeight),
                          label);
                continue;
            }
            DrawLabel(QRectF(left, top, width, labelHeight), label);
        }
        painter_.setRenderHint(QPainter::Antialiasing, true);
    }

    // On a pale box, so that a curve under a label leaves it readable.
    void DrawLabel(const QRectF& box, const QString& label) {
        painter_.fillRect(box.adjusted(-1, 0, 1, 0), QColor(255, 255, 255, 200));
        painter_.drawText(box, Qt::AlignCenter | Qt::TextDontClip, label);
    }

    QPen CurvePen(ColourValue colour, LineStyle style) const {
        QPen pen(ColourOf(colour), CurvePenWidth, PenStyleOf(style), Qt::RoundCap, Qt::RoundJoin);
        // The transform from values to the picture scales x and y differently and would distort
        // the pen; a cosmetic pen keeps its width whatever the transform.
        if (coordinates_ == CurveCoordinates::Values) {
            pen.setCosmetic(true);
        }
        return pen;
    }

    void PaintCurves() {
        QTransform valuesToPicture;
        QPointF origin;
        if (coordinates_ == CurveCoordinates::Values) {
            origin = ValueOrigin(place_);
            const double sx = size_.width() / static_cast<double>(scene_.View.XSpan());
            const double sy = size_.height() / static_cast<double>(scene_.View.YSpan());
            // Maps values counted from origin to the picture, y turned over because rows grow
            // downwards. With x from -10, a span of 20 and a width of 800, sx is 40, and for
            // origin 0 the value 5 lands at 5 * 40 + 400 = 600.
            valuesToPicture =
                QTransform(sx, 0, 0, -sy, static_cast<double>(origin.x() - scene_.View.XFrom) * sx,
                           static_cast<double>(scene_.View.YTo - origin.y()) * sy);
        }
        // Strokes are cut in picture units, so their points are turned back into values here;
        // taking off origin matches the shift in valuesToPicture.
        const auto toValues = [&](const QPointF& p) {
            return QPointF(static_cast<double>(place_.XAt(p.x())) - origin.x(),
                           static_cast<double>(place_.YAt(p.y())) - origin.y());
        };
        // Curves are paired by index, and the shorter list sets the end.
        for (std::size_t n = 0; n < curves_.size() && n < scene_.Curves.size(); ++n) {
            const SceneCurve& curve = scene_.Curves[n];
            painter_.setPen(CurvePen(curve.Colour, curve.Style));
            for (const std::vector<CurvePoint>& piece : curves_[n].Pieces) {
                for (const Stroke& stroke : PictureStrokes(place_, piece, StrokeBox(), ratio_)) {
                    QPolygonF line = stroke.Line;
                    if (coordinates_ == CurveCoordinates::Values) {
                        for (QPointF& p : line) {
                            p = toValues(p);
                        }
                        // The transform is for this line alone: the next stroke and the dots are
                        // placed in picture units again.
                        painter_.save();
                        painter_.setTransform(valuesToPicture, true);
                        painter_.drawPolyline(line);
                        painter_.restore();
                    } else if (hairlines_) {
                        DrawHairlines(line, stroke.Travelled, curve.Colour, curve.Style);
                    } else {
                        painter_.drawPolyline(line);
                    }
                }
            }
            // Dots are filled circles without an outline, placed in picture units in either
            // coordinate mode.
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(ColourOf(curve.Colour));
            for (const CurvePoint& dot : curves_[n].Dots) {
                painter_.drawEllipse(QPointF(place_.Column(dot.X), place_.Row(dot.Y)), DotRadius,
                                     DotRadius);
            }
            painter_.setBrush(Qt::NoBrush);
        }
    }

    // Qt strokes a wide anti-aliased line through its general path stroker, fifty times
    // slower than a hairline; on a raster a curve is drawn as hairlines side by side, less than
    // a device pixel apart, across the pen's width.
    // A dashed line is cut into its dashes along its middle, each drawn as a solid bundle, so
    // that the hairlines' dashes line up, and a band of rows takes the dashes up where the
    // whole line has them (travelled: device pixels along it before the line's start).
    void DrawHairlines(const QPolygonF& line, double travelled, ColourValue colour,
                       LineStyle style) {
        // Flat ends keep each hairline from reaching past its dash into the gap.
        painter_.setPen(QPen(ColourOf(colour), 0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        if (style == LineStyle::Solid) {
            DrawBundle(line);
            return;
        }
        const double width = CurvePenWidth * ratio_;
        // Qt gives the pattern in pen widths, dashes at even entries and gaps at odd ones. With a
        // pen 3 pixels wide, a pattern of 4, 2 becomes 12 and 6 pixels, a period of 18.
        QList<qreal> dashes = QPen(PenStyleOf(style)).dashPattern();
        double period = 0;
        for (qreal& dash : dashes) {
            dash *= width;  // device pixels
            period += dash;
        }
        // Where in the pattern the line starts.
        double phase = std::fmod(travelled, period);
        qsizetype entry = 0;
        // For those lengths, a line starting at 32 has a phase of 14: past the dash of 12, it is 2
        // pixels into the gap, with 4 left of it.
        while (phase >= dashes[entry]) {
            phase -= dashes[entry];
            entry = (entry + 1) % dashes.size();
        }
        double left = dashes[entry] - phase;  // device pixels to the end of the entry
        // Holds the points of the dash being drawn, and is empty while the line is in a gap.
        QPolygonF dash;
        if (entry % 2 == 0) {
            dash << line.front();
        }
        for (qsizetype n = 1; n < line.size(); ++n) {
            QPointF from = line[n - 1];
            const QPointF to = line[n];
            double length = std::hypot(to.x() - from.x(), to.y() - from.y()) * ratio_;
            // One segment may cross several entries. With 4 pixels of gap left, a segment of 20
            // starts a dash at 4, ends it at 16 and spends its last 4 in the next gap of 6,
            // leaving 2 for the following segment.
            while (length > left) {
                const QPointF at = from + (to - from) * (left / length);
                if (entry % 2 == 0) {
                    dash << at;
                    DrawBundle(dash);
                    dash.clear();
                } else {
                    dash << at;
                }
                // The rest of the segment now starts at the cut, and left / length is a fraction
                // of that rest; from and length have to move together.
                length -= left;
                from = at;
                entry = (entry + 1) % dashes.size();
                left = dashes[entry];
            }
            left -= length;
            if (entry % 2 == 0) {
                // A corner inside a dash becomes one of its points, so the dash bends with the
                // line.
                dash << to;
            }
        }
        // The dash still open where the line ends; in a gap it is empty and DrawBundle draws
        // nothing.
        DrawBundle(dash);
    }

    // Hairlines side by side across the pen's width, each following the line at its distance.
    void DrawBundle(const QPolygonF& line) {
        if (line.size() < 2) {
            return;
        }
        const double width = CurvePenWidth * ratio_;
        const int count = std::max(2, static_cast<int>(std::ceil(width - 1)) + 1);
        const double spacing = (width - 1) / (count - 1);
        normals_.resize(static_cast<std::size_t>(line.size()));
        for (qsizetype n = 0; n < line.size(); ++n) {
            // The direction at a point runs from its previous neighbour to its next one, which
            // shares a corner between both segments; at the ends the point itself stands in for
            // the missing neighbour.
            const QPointF along =
                line[std::min(n + 1, line.size() - 1)] - line[std::max<qsizetype>(n - 1, 0)];
            const double length = std::hypot(along.x(), along.y());
            // The direction turned by a right angle, at length one: (3, 4) gives (-0.8, 0.6).
            // Where the neighbours coincide there is no direction, and the point is not shifted.
            normals_[static_cast<std::size_t>(n)] =
                length > 0 ? QPointF(-along.y() / length, along.x() / length) : QPointF(0, 0);
        }
        QPolygonF shifted(line.size());
        for (int k = 0; k < count; ++k) {
            // Offsets are reckoned in device pixels and divided by the ratio, because the line is
            // in picture units.
            const double offset = (-(width - 1) / 2 + k * spacing) / ratio_;
            for (qsizetype n = 0; n < line.size(); ++n) {
                shifted[n] = line[n] + offset * normals_[static_cast<std::size_t>(n)];
            }
            painter_.drawPolyline(shifted);
        }
    }

    // Where the curves are cut: around the rows this painter reaches on a raster, around the
    // picture, further out, elsewhere.
    QRectF StrokeBox() const {
        // The margin puts the cut ends outside the rows shown, so that they do not appear at the
        // border between two bands.
        if (hairlines_) {
            return visible_.adjusted(-8, -8, 8, 8);
        }
        // One picture's size beyond each side: for a width of 800, from -800 to 1600.
        return QRectF(-size_.width(), -size_.height(), 3 * size_.width(), 3 * size_.height());
    }

    void PaintLines() {
        for (const SceneLine& line : scene_.Lines) {
            painter_.setPen(CurvePen(line.Colour, line.Style));
            const double c = place_.Column(line.X);
            // A line just outside is still drawn, since part of its width may reach into the
            // picture.
            if (c >= -CurvePenWidth && c <= size_.width() + CurvePenWidth) {
                painter_.drawLine(QPointF(c, 0), QPointF(c, size_.height()));
            }
        }
    }

    void PaintMarks() {
        for (const SceneMark& mark : scene_.Marks) {
            painter_.setPen(QPen(Qt::white, 1));
            painter_.setBrush(ColourOf(mark.Colour));
            painter_.drawEllipse(QPointF(place_.Column(mark.X), place_.Row(mark.Y)), MarkRadius,
                                 MarkRadius);
        }
        if (scene_.Trace) {
            const QPointF at(place_.Column(scene_.Trace->X), place_.Row(scene_.Trace->Y));
            painter_.setBrush(Qt::NoBrush);
            // The white ring is twice as wide as the coloured one over it, which leaves a rim of
            // one unit on both sides against whatever lies below.
            painter_.setPen(QPen(Qt::white, 4));
            painter_.drawEllipse(at, 5, 5);
            painter_.setPen(QPen(ColourOf(scene_.Trace->Colour), 2));
            painter_.drawEllipse(at, 5, 5);
        }
        painter_.setBrush(Qt::NoBrush);
    }

    void PaintLegend() {
        // Measured for this painter's device, so that the box fits the text as it is drawn here.
        const QRectF box = LegendBox(size_, scene_, curves_, painter_.device());
        if (box.isEmpty()) {
            return;
        }
        painter_.setPen(QPen(QColor(0x99, 0x99, 0x99), 1));
        painter_.setBrush(QColor(255, 255, 255, 235));
        // Half a unit inwards, so that the outline, one unit wide, stays within the box.
        painter_.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        painter_.setBrush(Qt::NoBrush);
        double top = box.top() + LegendPadding;
        const double lineHeight = metrics_.height();
        // Skips empty texts just as LegendBox does when it counts rows; the two have to agree, or
        // the rows would not fill the box. Each entry moves top down for the next.
        const auto entry = [&](const std::string& text, ColourValue colour, LineStyle style) {
            if (text.empty()) {
                return;
            }
            QPen pen(ColourOf(colour), CurvePenWidth, PenStyleOf(style), Qt::FlatCap);
            painter_.setPen(pen);
            const double middle = top + lineHeight / 2;
            painter_.drawLine(QPointF(box.left() + LegendPadding, middle),
                              QPointF(box.left() + LegendPadding + LegendSample, middle));
            painter_.setPen(ColourOf(colour));
            // The rectangle reaches past the box on the right, which does no harm: the text is
            // aligned left and its width was measured for the box.
            painter_.drawText(
                QRectF(box.left() + 2 * LegendPadding + LegendSample, top, box.width(), lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, Text(text));
            top += lineHeight;
        };
        for (const SceneCurve& curve : scene_.Curves) {
            entry(curve.LegendText, curve.Colour, curve.Style);
        }
        for (const SceneLine& line : scene_.Lines) {
            entry(line.LegendText, line.Colour, line.Style);
        }
    }

    QPainter& painter_;
    QSizeF size_;
    const SmoothScene& scene_;
    const std::vector<SampledCurve>& curves_;
    CurveCoordinates coordinates_;
    ViewPlacement place_;
    QFont font_;
    QFontMetricsF metrics_;
    double ratio_;
    bool hairlines_;
    QRectF visible_;
    // Working space of DrawBundle, kept between calls so that each dash need not allocate it anew.
    std::vector<QPointF> normals_;
    TickStep xStep_;
    TickStep yStep_;
    double xAxisRow_ = 0;
    double yAxisColumn_ = 0;
};

}  // namespace

// Tries the four corners and takes the one where the legend hides least. The result is empty when
// the legend is off or no curve or line has a text.
QRectF LegendBox(QSizeF size, const SmoothScene& scene, const std::vector<SampledCurve>& curves,
                 QPaintDevice* device) {
    if (!scene.Legend) {
        return {};
    }
    const QFontMetricsF metrics =
        device != nullptr ? QFontMetricsF(LabelFont(), device) : QFontMetricsF(LabelFont());
    double width = 0;
    int entries = 0;
    const auto measure = [&](const std::string& text) {
        if (!text.empty()) {
            width = std::max(width, metrics.horizontalAdvance(Text(text)));
            ++entries;
        }
    };
    for (const SceneCurve& curve : scene.Curves) {
        measure(curve.LegendText);
    }
    for (const SceneLine& line : scene.Lines) {
        measure(line.LegendText);
    }
    if (entries == 0) {
        return {};
    }
    // Three paddings: before the sample, between sample and text, and after the text. A text 100
    // wide gives 100 + 18 + 30 = 148.
    const QSizeF box(width + 3 * LegendPadding + LegendSample,
                     entries * metrics.height() + 2 * LegendPadding);
    const double margin = 8;
    const QPointF corners[] = {
        {size.width() - margin - box.width(), margin},
        {margin, margin},
        {size.width() - margin - box.width(), size.height() - margin - box.height()},
        {margin, size.height() - margin - box.height()},
    };
    const ViewPlacement place{scene.View, size.width(), size.height()};
    QRectF best;
    long hidden = -1;
    for (const QPointF& corner : corners) {
        const QRectF rect(corner, box);
        long count = 0;
        for (const SampledCurve& curve : curves) {
            for (const std::vector<CurvePoint>& piece : curve.Pieces) {
                for (const CurvePoint& p : piece) {
                    // Counts sampled points, not length, so a densely sampled stretch weighs more.
                    count += rect.contains(place.Column(p.X), place.Row(p.Y)) ? 1 : 0;
                }
            }
        }
        for (const SceneLine& line : scene.Lines) {
            const double c = place.Column(line.X);
            // A vertical line has no sampled points; it counts as a thousand, so that a corner it
            // crosses is taken only when the others hide as much.
            count += c >= rect.left() && c <= rect.right() ? 1000 : 0;
        }
        // Only a smaller count replaces the choice, so ties go to the earlier corner: top right,
        // top left, bottom right, bottom left. The -1 lets the first corner in.
        if (hidden < 0 || count < hidden) {
            hidden = count;
            best = rect;
        }
    }
    return best;
}

void PaintSmoothScene(QPainter& painter, QSizeF size, const SmoothScene& scene,
                      const std::vector<SampledCurve>& curves, CurveCoordinates coordinates) {
    // A painter object for each call: bands painted at the same time share no working space.
    ScenePainter(painter, size, scene, curves, coordinates).Paint();
}

void PaintSceneMarks(QPainter& painter, QSizeF size, const SmoothScene& scene) {
    // Drawing marks does not look at the curves, so an empty list will do; it outlives the
    // temporary painter that refers to it.
    const std::vector<SampledCurve> none;
    ScenePainter(painter, size, scene, none, CurveCoordinates::Picture).PaintMarksAlone();
}

}  // namespace tsifrant::plot
