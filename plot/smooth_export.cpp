// SPDX-License-Identifier: GPL-3.0-or-later
#include "smooth_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <utility>

#include "curve_workers.h"
#include "smooth_painting.h"

namespace tsifrant::plot {

namespace {

// Vector pictures are sampled as a picture of twice their size would be.
constexpr double VectorPixelRatio = 2;
constexpr int ScreenDotsPerInch = 96;

// The makers keep the order of the scene's curves, since painting pairs sampled curve n with scene
// curve n for its colour and style.
std::vector<CurveValuesMaker> MakersOf(const SmoothScene& scene) {
    std::vector<CurveValuesMaker> makers;
    for (const SceneCurve& curve : scene.Curves) {
        makers.push_back(curve.Values);
    }
    return makers;
}

}  // namespace

std::optional<std::vector<SampledCurve>> SampleScene(const SmoothScene& scene, QSizeF size,
                                                     double pixelRatio, DrawingWorkers& workers,
                                                     const std::atomic<bool>* cancelled) {
    // Whole device pixels, at least one each way even for an empty size: 300.4 units at a ratio of
    // 1.5 are 450.6, so 451 pixels.
    const SamplingFrame frame{
        scene.View, std::max(1, static_cast<int>(std::lround(size.width() * pixelRatio))),
        std::max(1, static_cast<int>(std::lround(size.height() * pixelRatio)))};
    return SampleCurves(MakersOf(scene), frame, workers, cancelled);
}

std::vector<SampledCurve> SampleScene(const SmoothScene& scene, QSizeF size, double pixelRatio) {
    DrawingWorkers workers;
    // No cancel flag is passed, so the result is taken to be there and is read without a test.
    return *SampleScene(scene, size, pixelRatio, workers);
}

void PaintImage(QImage& image, QSizeF size, const SmoothScene& scene,
                const std::vector<SampledCurve>& curves, DrawingWorkers* painters) {
    // Each band walks every curve, so more than a few bands cost more than they share.
    constexpr int MostBands = 4;
    // A band has at least 64 rows: an image 200 rows high gets at most 200 / 64 = 3 bands, even
    // with eight workers, and one below 128 rows is painted whole.
    const int bands = std::clamp(painters != nullptr ? painters->Count() : 1, 1,
                                 std::clamp(image.height() / 64, 1, MostBands));
    const double ratio = image.devicePixelRatio();
    // Taken once, before the bands start: bits() may detach the image from a shared copy, which
    // must not happen on several threads at once.
    uchar* const pixels = image.bits();
    const auto paintBand = [&](int band) {
        // Both bounds come from the same formula, so bands meet without a gap or an overlap: 200
        // rows in 3 bands split at 66 and 133.
        const int top = image.height() * band / bands;
        const int bottom = image.height() * (band + 1) / bands;
        // The band shares the image's pixels.
        QImage rows(pixels + static_cast<qsizetype>(top) * image.bytesPerLine(), image.width(),
                    bottom - top, image.bytesPerLine(), image.format());
        rows.setDevicePixelRatio(ratio);
        QPainter painter(&rows);
        // Moves the band's first row to the top of its strip, in picture units, hence the
        // division. ScenePainter finds its visible rows by inverting this shift.
        painter.translate(0, -top / ratio);
        PaintSmoothScene(painter, size, scene, curves);
    };
    if (bands == 1) {
        paintBand(0);
        return;
    }
    // There may be more workers than bands; the parts left over do nothing. More than one band
    // implies that painters is not null.
    painters->Run([&](int part) {
        if (part < bands) {
            paintBand(part);
        }
    });
}

QImage SmoothImage(const SmoothScene& scene, QSize size, double pixelRatio) {
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    // Set before PaintImage, which reads the ratio from the image to scale its painters.
    image.setDevicePixelRatio(pixelRatio);
    PaintImage(image, size, scene, SampleScene(scene, size, pixelRatio));
    return image;
}

std::optional<std::pair<long double, long double>> FittedYRange(
    const std::vector<SampledCurve>& curves, long double from, long double to) {
    std::vector<long double> ys;
    for (const SampledCurve& curve : curves) {
        for (const std::vector<CurvePoint>& piece : curve.Pieces) {
            for (const CurvePoint& p : piece) {
                if (p.X >= from && p.X <= to) {
                    ys.push_back(p.Y);
                }
            }
        }
        for (const CurvePoint& p : curve.Dots) {
            if (p.X >= from && p.X <= to) {
                ys.push_back(p.Y);
            }
        }
    }
    if (ys.empty()) {
        return std::nullopt;
    }
    std::sort(ys.begin(), ys.end());
    // Of 250 points two are cut at each end, leaving indices 2 to 247 as the bounds; below 100
    // points none is cut.
    const std::size_t cut = ys.size() / 100;
    long double low = ys[cut];
    long double high = ys[ys.size() - 1 - cut];
    if (high - low <= std::max(std::fabs(high), 1.0L) * 1e-9L) {
        // A flat curve: a unit above and below it, or a tenth of its size.
        const long double half = std::max(std::fabs(high) / 10, 1.0L);
        // A constant 50 gives 45 to 55 and a constant 3 gives 2 to 4, so the range never has zero
        // height.
        return std::pair{low - half, high + half};
    }
    const long double margin = (high - low) / 20;
    return std::pair{low - margin, high + margin};
}

QByteArray SmoothSvg(const SmoothScene& scene, QSize size) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(ScreenDotsPerInch);
    svg.setTitle(QStringLiteral("Большой график"));
    const std::vector<SampledCurve> curves = SampleScene(scene, size, VectorPixelRatio);
    QPainter painter(&svg);
    PaintSmoothScene(painter, size, scene, curves, CurveCoordinates::Values);
    // Ending the painter makes the generator write the document out, so the buffer is read only
    // after it.
    painter.end();
    return buffer.data();
}

QByteArray SmoothPdf(const SmoothScene& scene, QSize size) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(ScreenDotsPerInch);
    // A point is 1/72 inch: 960 units become 720 points, which at 96 dots per inch are 960 dots
    // again, so the painter's units match the picture's.
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / ScreenDotsPerInch, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QStringLiteral("Большой график"));
    pdf.setCreator(QStringLiteral("Цифрант"));
    const std::vector<SampledCurve> curves = SampleScene(scene, size, VectorPixelRatio);
    QPainter painter(&pdf);
    PaintSmoothScene(painter, size, scene, curves);
    // The PDF is completed when painting ends; the buffer read earlier would hold an unfinished
    // document.
    painter.end();
    return buffer.data();
}

}  // namespace tsifrant::plot
