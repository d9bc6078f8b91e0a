// SPDX-License-Identifier: GPL-3.0-or-later
#include "svg_export.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "raster.h"
#include "segment_clip.h"

namespace tsifrant::plot {

namespace {

// The label face of the picture: the default face at 5 points, at 96 dots per inch.
constexpr int LabelPointSize = 5;
// 96 dots per inch over 0.0254 metres per inch is 3779.5, rounded up because QImage takes whole
// dots per metre.
constexpr int DotsPerMeter = 3780;

// A little beyond the picture, so that a clipped line still runs off its edge.
constexpr double ClipLow = -2;
constexpr double ClipHigh = Raster::Size + 2;
// QRectF takes a width and a height, not a far corner, hence the differences.
const QRectF ClipSquare(ClipLow, ClipLow, ClipHigh - ClipLow, ClipHigh - ClipLow);

// Pixel 3 covers 3 to 4 in SVG units, so a stroke one unit wide must run through 3.5 to fill
// exactly that pixel.
QPointF PixelCentre(std::int64_t x, std::int64_t y) {
    return {static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5};
}

// QString::number ignores the user's locale, so the decimal separator is a point, as SVG needs; a
// comma would split the coordinate.
QString Number(double value) {
    return QString::number(value, 'g', 10);
}

QString ColourText(std::uint32_t colour) {
    return QColor(ToRgb(colour)).name();
}

// Joins the lines of one colour that follow each other into one polyline, a straight run of
// them into one stretch, and writes it when the run of lines ends.
class PolylineWriter {
  public:
    // The writer is shared with the caller, and nothing is flushed on destruction: call Flush
    // before writing any other element and after the last line, or lines come out in the wrong
    // order or not at all.
    explicit PolylineWriter(QXmlStreamWriter& svg) : svg_(svg) {}

    void Add(const DrawingLog::Step& line) {
        const auto clipped = ClippedSegment(PixelCentre(line.X0, line.Y0),
                                            PixelCentre(line.X1, line.Y1), ClipSquare);
        // A line with no part in the square breaks the run, so the lines before and after it are
        // not joined.
        if (!clipped) {
            Flush();
            return;
        }
        const auto [from, to] = *clipped;
        // A clipped start differs from the end of the line before, so a curve coming back into the
        // square begins a polyline of its own.
        if (points_.empty() || colour_ != line.Colour || points_.back() != from) {
            Flush();
            colour_ = line.Colour;
            points_.push_back(from);
        }
        // Lines from 0.5 to 1.5 and on to 2.5 in one row leave just the points 0.5 and 2.5. A run
        // with only its start has no direction yet, so its first line adds its end.
        if (points_.size() >= 2 && OnTheSameRay(points_[points_.size() - 2], from, to)) {
            points_.back() = to;
        } else {
            points_.push_back(to);
        }
    }

    void Flush() {
        // Add leaves either no points or at least two, so repeated calls with nothing pending
        // write nothing.
        if (points_.size() >= 2) {
            QStringList pairs;
            for (const QPointF& point : points_) {
                pairs << Number(point.x()) + u',' + Number(point.y());
            }
            svg_.writeEmptyElement(QStringLiteral("polyline"));
            svg_.writeAttribute(QStringLiteral("stroke"), ColourText(colour_));
            svg_.writeAttribute(QStringLiteral("points"), pairs.join(u' '));
        }
        points_.clear();
    }

  private:
    static bool OnTheSameRay(QPointF a, QPointF b, QPointF c) {
        const QPointF first = b - a;
        const QPointF second = c - b;
        const double cross = first.x() * second.y() - first.y() * second.x();
        // A zero product means a line of no length and a negative one a turn back; both keep their
        // point, since merging would lose the doubled point or the far end of the stretch. The
        // exact zero test works because unclipped pixel centres differ by whole numbers.
        return cross == 0 && QPointF::dotProduct(first, second) > 0;
    }

    QXmlStreamWriter& svg_;
    std::vector<QPointF> points_;
    std::uint32_t colour_ = Black;
};

// A dot that the next line paints again as its first pixel: a curve's trace marks each start
// so, and the polyline covers it.
bool StartsTheNextLine(const DrawingLog& log, std::size_t dot) {
    // Written as dot + 1 so that the last step has no successor to read.
    if (dot + 1 >= log.Steps.size()) {
        return false;
    }
    const DrawingLog::Step& step = log.Steps[dot];
    const DrawingLog::Step& next = log.Steps[dot + 1];
    // The colours must match too, or the line would paint over the dot in another colour and the
    // dot would be lost from the drawing.
    return next.What == DrawingLog::Kind::Line && next.X0 == step.X0 && next.Y0 == step.Y0 &&
           next.Colour == step.Colour;
}

// The attributes have to follow writeEmptyElement directly, and the element needs no end call. The
// fill is given on each box because the group around the drawing sets it to none.
void WriteBox(QXmlStreamWriter& svg, const QRect& box, std::uint32_t colour) {
    svg.writeEmptyElement(QStringLiteral("rect"));
    svg.writeAttribute(QStringLiteral("x"), QString::number(box.x()));
    svg.writeAttribute(QStringLiteral("y"), QString::number(box.y()));
    svg.writeAttribute(QStringLiteral("width"), QString::number(box.width()));
    svg.writeAttribute(QStringLiteral("height"), QString::number(box.height()));
    svg.writeAttribute(QStringLiteral("fill"), ColourText(colour));
}

}  // namespace

QByteArray SvgDrawing(const DrawingLog& log) {
    // The label face as the picture measures it: 5 points at 96 dots per inch.
    QImage device(1, 1, QImage::Format_RGB32);
    // Font metrics take their resolution from the device, so this one-pixel image serves only to
    // carry it; nothing is painted on it.
    device.setDotsPerMeterX(DotsPerMeter);
    device.setDotsPerMeterY(DotsPerMeter);
    QFont font = QGuiApplication::font();
    font.setPointSize(LabelPointSize);
    const QFontMetricsF metrics(font, &device);
    const QString size = QString::number(Raster::Size);

    QByteArray contents;
    QXmlStreamWriter svg(&contents);
    svg.setAutoFormatting(true);
    svg.setAutoFormattingIndent(0);
    svg.writeStartDocument();
    svg.writeStartElement(QStringLiteral("svg"));
    svg.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    svg.writeAttribute(QStringLiteral("width"), size);
    svg.writeAttribute(QStringLiteral("height"), size);
    // arg replaces both places of %1, giving "0 0 400 400".
    svg.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %1").arg(size));
    svg.writeTextElement(QStringLiteral("title"), QStringLiteral("Цифрант"));
    WriteBox(svg, QRect(0, 0, Raster::Size, Raster::Size), White);
    svg.writeStartElement(QStringLiteral("g"));
    // SVG fills a polyline in black unless told otherwise, which would turn curves into solid
    // areas.
    svg.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    svg.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    // Square caps add half a unit at each end: a line from centre 0.5 to 2.5 covers 0 to 3, three
    // whole pixels. They also make a line of no length show as one pixel.
    svg.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("square"));
    svg.writeAttribute(QStringLiteral("font-family"), font.family());
    // 5 points are 5 * 96 / 72 = 6.666666667 units of the picture.
    svg.writeAttribute(QStringLiteral("font-size"), Number(LabelPointSize * 96.0 / 72));
    PolylineWriter polylines(svg);
    for (std::size_t n = 0; n < log.Steps.size(); ++n) {
        const DrawingLog::Step& step = log.Steps[n];
        if (step.What == DrawingLog::Kind::Line) {
            polylines.Add(step);
            continue;
        }
        // Skipped before the Flush below, so that such a dot does not cut the running polyline in
        // two.
        if (step.What == DrawingLog::Kind::Dot && StartsTheNextLine(log, n)) {
            continue;
        }
        // Pending lines go out first, because later elements cover earlier ones in SVG.
        polylines.Flush();
        if (step.What == DrawingLog::Kind::Dot) {
            WriteBox(svg, QRect(static_cast<int>(step.X0), static_cast<int>(step.Y0), 1, 1),
                     step.Colour);
        } else {
            WriteBox(svg, step.Box, White);
            svg.writeStartElement(QStringLiteral("text"));
            svg.writeAttribute(QStringLiteral("x"), QString::number(step.Box.x()));
            // SVG places text by its baseline, while the box gives the top, so the ascent is
            // added.
            svg.writeAttribute(QStringLiteral("y"), Number(step.Box.y() + metrics.ascent()));
            svg.writeAttribute(QStringLiteral("fill"), ColourText(Black));
            svg.writeCharacters(QString::fromStdString(step.Text));
            svg.writeEndElement();
        }
    }
    // The last run must be written while the group is still open, or it would lose the stroke
    // settings.
    polylines.Flush();
    svg.writeEndElement();
    // Also closes the svg element, which is still open here.
    svg.writeEndDocument();
    return contents;
}

}  // namespace tsifrant::plot
