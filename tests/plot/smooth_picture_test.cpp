// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>
#include <string>

#include "curve_workers.h"
#include "graph_list.h"
#include "smooth_export.h"
#include "smooth_painting.h"
#include "smooth_scene.h"

namespace tsifrant::plot {
namespace {

// Draws one scene of four graphs as an image, an SVG and a PDF and checks what comes out.
// FourGraphs builds the scene; SampleScene turns it into curves, which the painting and the
// legend's placing both take. Images are judged by counting pixels that clearly differ, against a
// limit that grows with the image, so small differences in blending or fonts do not fail a test.
constexpr ColourValue Red = 0x0000FF;
// Colour values keep red in the lowest byte and blue in the highest, the reverse of QRgb, where
// blue is lowest.
constexpr ColourValue Blue = 0xFF0000;
constexpr ColourValue Green = 0x008000;

// Four graphs of every kind the picture draws: a parabola, a wave, a pole, a vertical line.
SmoothScene FourGraphs(bool legend) {
    EngineContext engine;
    GraphList graphs;
    graphs.Slot(1) = {"#^2/20-40", Red, Degrees};
    graphs.Slot(2) = {"50*sin(#)", Blue, Degrees};
    graphs.Slot(3) = {"100/#", Green, Degrees};
    graphs.Slot(4) = {"=30", Black, Degrees};
    // The view is 160 by 120 units, the same shape as the 400 by 300 pictures below, so a unit is
    // 2.5 pixels both ways.
    SmoothScene scene = GraphScene(engine, graphs, {-80, 80, -60, 60});
    scene.Grid = true;
    scene.Legend = legend;
    return scene;
}

// Pixels whose colour differs by more than a little in any channel.
long DifferentPixels(const QImage& a, const QImage& b) {
    // The loops follow the size of the first image, so the second must be at least as large; the
    // callers pass images of equal size.
    long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A channel may be off by up to 48 of 255 before the pixel counts, and one channel
            // beyond that is enough.
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48) {
                ++count;
            }
        }
    }
    return count;
}

TEST(SmoothPicture, MatchesItsGoldenPicturesAtPixelRatiosOneAndTwo) {
    for (const int ratio : {1, 2}) {
        const QImage image = SmoothImage(FourGraphs(true), QSize(400, 300), ratio);
        ASSERT_EQ(image.size(), QSize(400, 300) * ratio);
        const QString golden =
            QStringLiteral(TSIFRANT_PLOT_GOLDEN_DIR "/four-graphs-ratio-%1.png").arg(ratio);
        // With this variable set the new image is saved first and then read back as the expected
        // one, which is how the golden files are renewed.
        if (qEnvironmentVariableIsSet("TSIFRANT_UPDATE_GOLDEN")) {
            image.save(golden);
        }
        const QImage expected(golden);
        // A file that cannot be read gives a null image of size 0 by 0, so the test stops here
        // before pixels are compared.
        ASSERT_EQ(expected.size(), image.size()) << ratio;
        // Text may fall a little differently with another build of the fonts.
        EXPECT_LT(DifferentPixels(image.convertToFormat(QImage::Format_RGB32),
                                  expected.convertToFormat(QImage::Format_RGB32)),
                  image.width() * image.height() / 200)
            << ratio;
    }
}

TEST(SmoothPicture, CurvesAreSmoothAndTheirPenScalesWithTheRatio) {
    // Anti-aliased: the wave's edges blend its blue into the white.
    SmoothScene scene = FourGraphs(false);
    // Grid and legend are off, so that the wave is the one blue thing in the picture.
    scene.Grid = false;
    for (const int ratio : {1, 2}) {
        const QImage image = SmoothImage(scene, QSize(400, 300), ratio);
        int blended = 0;
        int widest = 0;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QRgb p = image.pixel(x, y);
                const bool blue = qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60;
                // Blue laid partly over white keeps the blue channel at 255 while red drops from
                // 255 towards 0, so a middling red marks an edge pixel. Blends of the red, green
                // and black graphs lower the blue channel and are not counted.
                blended += qBlue(p) == 255 && qRed(p) > 60 && qRed(p) < 200 ? 1 : 0;
                // Length of the current vertical run of nearly solid blue; any other pixel ends
                // it, and each column starts anew.
                run = blue ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        EXPECT_GT(blended, 100) << ratio;
        EXPECT_GE(widest, ratio * 1.5) << ratio;
    }
}

TEST(SmoothPicture, BandsOfRowsPaintWhatOnePainterPaints) {
    const SmoothScene scene = FourGraphs(true);
    const QSize size(400, 300);
    const std::vector<SampledCurve> curves = SampleScene(scene, size, 2);
    QImage whole(size * 2, QImage::Format_RGB32);
    // The image has 800 by 600 pixels, but the painter works in the scene's 400 by 300 units.
    whole.setDevicePixelRatio(2);
    QImage banded = whole;
    PaintImage(whole, size, scene, curves);
    DrawingWorkers three(3);
    PaintImage(banded, size, scene, curves, &three);
    // Dashes go on across the bands; only a pixel's blend may differ where a band cuts a line.
    EXPECT_LT(DifferentPixels(whole, banded), whole.width() * whole.height() / 2000);
}

TEST(SmoothPicture, TheLegendTakesTheCornerItHidesLeastIn) {
    SmoothScene scene = FourGraphs(true);
    const QSizeF size(400, 300);
    const auto curves = SampleScene(scene, size, 1);
    const QRectF box = LegendBox(size, scene, curves);
    ASSERT_FALSE(box.isEmpty());
    // The vertical line is at (30 + 80) * 2.5 = 275 pixels, so a box ending before 200 stays clear
    // of it.
    EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(box));
    // The line at x = 30 runs through the right half: the legend keeps to the left.
    EXPECT_LT(box.right(), 200);
}

TEST(SmoothPicture, TheSvgHoldsValuesAndTextAndThePdfOnePage) {
    const QByteArray svg = SmoothSvg(FourGraphs(true), QSize(400, 300));
    EXPECT_TRUE(svg.contains("<polyline"));
    EXPECT_TRUE(svg.contains("vector-effect=\"non-scaling-stroke\""));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Y=X^2/20-40</text>").toUtf8()));
    EXPECT_TRUE(svg.contains(">-40</text>"));
    // The curves' values are scaled by this matrix: 400 / 160 = 2.5 across, and minus 300 / 120
    // upwards, because y grows downwards in SVG. Without the non-scaling stroke the pen would be
    // widened by it too.
    EXPECT_TRUE(svg.contains("transform=\"matrix(2.5,0,0,-2.5,"));
    const QByteArray pdf = SmoothPdf(FourGraphs(true), QSize(400, 300));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/Count 1"));
}

}  // namespace
}  // namespace tsifrant::plot
