// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Runs plot --smooth and examines the file it writes: the pixel size of a PNG, the curve's
// coordinates in an SVG, and the page count and page size that pdfinfo reports for a PDF. Plot
// assembles the call and Path places the output in a temporary folder; a test checks the status
// first and then opens the same name through Path. The last test looks only at statuses, for
// ranges and sizes that are read or refused.
class SmoothPlot : public ::testing::Test {
  protected:
    // Each test gets its own fixture and so its own folder, which is removed with its files when
    // the fixture is destroyed.
    QTemporaryDir folder;

    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    // The options go between the fixed start and -o, and the formula comes last. The file name is
    // relative to the folder.
    Finished Plot(std::vector<std::string> options, const char* file, const char* formula) {
        std::vector<std::string> arguments = {"plot", "--smooth"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"-o", Path(file), formula});
        return RunCli({.Arguments = arguments});
    }
};

TEST_F(SmoothPlot, APngOfTheAskedSize) {
    const Finished finished = Plot({"--size", "640x360", "--legend", "--grid"}, "big.png", "#");
    ASSERT_EQ(finished.Status, 0) << finished.Err;
    // An image that cannot be loaded has size 0x0, so this also proves that the file is a readable
    // picture.
    EXPECT_EQ(QImage(QString::fromStdString(Path("big.png"))).size(), QSize(640, 360));
    const Finished standard = Plot({}, "default.png", "#");
    ASSERT_EQ(standard.Status, 0) << standard.Err;
    EXPECT_EQ(QImage(QString::fromStdString(Path("default.png"))).size(), QSize(800, 800));
}

// The curve's points are its own values, between and beyond the columns of any raster.
TEST_F(SmoothPlot, AnSvgOfTheCurvesValues) {
    // 0.4^2*100 = 16 and 0.6^2*100 = 36, so the y range frames the curve exactly.
    const Finished finished =
        Plot({"--x-range", "0.4,0.6", "--y-range", "16;36"}, "curve.svg", "#^2*100");
    ASSERT_EQ(finished.Status, 0) << finished.Err;
    QFile file(QString::fromStdString(Path("curve.svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    // Finds the polyline that directly follows a tag with stroke width 1.5 and a matrix transform,
    // and captures its list of points.
    const QRegularExpression curve(
        QStringLiteral("stroke-width=\"1.5\"[^>]*transform=\"matrix[^>]*>\\s*<polyline[^>]*"
                       "points=\"([^\"]+)\""));
    const QRegularExpressionMatch match = curve.match(svg);
    ASSERT_TRUE(match.hasMatch());
    // Pairs are split at blanks. Empty parts are dropped because one would have no second
    // coordinate to read below.
    const QStringList points = match.captured(1).split(' ', Qt::SkipEmptyParts);
    ASSERT_GT(points.size(), 50);
    // Counts the points that lie off the pixel rows: y = 20,01 gives 800,4 and counts, y = 20,025
    // gives 801 and does not.
    int between = 0;
    for (const QString& point : points) {
        const QStringList xy = point.split(',');
        const double x = xy[0].toDouble();
        const double y = xy[1].toDouble();
        // Six digits of each value, as the SVG writes them.
        EXPECT_NEAR(y, x * x * 100, 1e-4) << point.toStdString();
        // A row of the 800 is 0,025 high: the page's SVG would keep to whole rows.
        between += std::fabs(y * 40 - std::round(y * 40)) > 1e-3 ? 1 : 0;
    }
    EXPECT_GT(between, points.size() * 2 / 3);
}

TEST_F(SmoothPlot, APdfThatPdfinfoReads) {
    const Finished finished = Plot({"--size", "600x400", "--legend"}, "graph.pdf", "sin(#)*50");
    ASSERT_EQ(finished.Status, 0) << finished.Err;
    // The quotes keep the path one word for the shell, and 2>&1 brings pdfinfo's complaints into
    // the failure message.
    const std::string command = "pdfinfo '" + Path("graph.pdf") + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string info;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        info += buffer;
    }
    // pclose waits for the command and returns its status, so it comes after everything has been
    // read. A missing pdfinfo fails here too.
    ASSERT_EQ(pclose(pipe), 0) << info;
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    // A pixel counts as 0,75 points: 600 gives 450 and 400 gives 300.
    EXPECT_NE(info.find("Page size:       450 x 300 pts"), std::string::npos) << info;
}

TEST_F(SmoothPlot, RangesAndSizesAreReadOrRefused) {
    // Three commas have a middle one to split at. Two do not: "-0,5,2" could mean -0,5 to 2 or -0
    // to 5,2.
    const struct {
        const char* name;
        std::vector<std::string> options;
        int status;
    } cases[] = {
        {"commas inside, a semicolon between", {"--x-range", "-0,5;0,5"}, 0},
        {"commas inside, the middle comma between", {"--x-range", "-0,5,0,5"}, 0},
        {"two commas are ambiguous", {"--x-range", "-0,5,2"}, 2},
        {"from must lie below to", {"--y-range", "3,1"}, 2},
        {"a size needs an x", {"--size", "640"}, 2},
        {"a size of nothing", {"--size", "0x10"}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Plot(c.options, "r.png", "#").Status, c.status) << c.name;
    }
    // Without --smooth the page's picture stays as it was: the big graph's options are refused.
    const Finished page = RunCli({.Arguments = {"plot", "--legend", "-o", Path("p.png"), "#"}});
    EXPECT_EQ(page.Status, 2);
    EXPECT_EQ(RunCli({.Arguments = {"plot", "-o", Path("p.pdf"), "#"}}).Status, 2);
}

}  // namespace
}  // namespace tsifrant::cli
