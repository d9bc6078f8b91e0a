// SPDX-License-Identifier: GPL-3.0-or-later
#include "background.h"

#include "checked_arithmetic.h"
#include "number_text.h"
#include "rounding.h"

namespace tsifrant::plot {

namespace {

// Finite throws on an infinity or a NaN before RoundToInteger sees the value, so a bad position
// ends as an ArithmeticFault, not as a pixel.
std::int64_t Pixel(long double x) {
    return HoldFar(RoundToInteger(Finite(x)));
}

// The value of column 200 + 20·i rounded to 1 / d: (CentreX ÷ Scale + 20·i) × Scale × d
// rounded, ÷ d.
std::string ColumnLabel(const PlotView& view, int i, long double d) {
    const long double scale = view.Scale;
    // With CentreX 0, scale 0.05, i 3 and d 100 this is 60 × 0.05 × 100 = 300, and 300 ÷ 100
    // labels the column 3.
    const long double scaled = (CheckedQuotient(view.CentreX, scale) + 20 * i) * scale * d;
    return ToNumberText(RoundToInteger(Finite(scaled)) / d);
}

// The value of row 200 + 20·i rounded to 1 / d: −(((20·i − CentreY ÷ Scale) × Scale × d)
// rounded ÷ d). A zero is written without a sign.
std::string RowLabel(const PlotView& view, int i, long double d) {
    const long double scale = view.Scale;
    // Rows grow downwards and values upwards, hence the sign change in the return: with CentreY 0,
    // scale 0.5, i −10 and d 100 this is −10000, which becomes −100 after the division, and the
    // top row is labelled 100.
    const long double scaled = (20 * i - CheckedQuotient(view.CentreY, scale)) * scale * d;
    const long double rounded = RoundToInteger(Finite(scaled)) / d;
    return ToNumberText(rounded == 0 ? 0 : -rounded);
}

}  // namespace

void PlanAxes(const PlotView& view, const StepSink& sink) {
    sink(PenChange{Black});
    const long double scale = view.Scale;
    const std::int64_t axisRow = Pixel(ValueToRow(view, 0));
    sink(Segment{0, axisRow, PictureSize, axisRow});
    const std::int64_t axisColumn = Pixel(ValueToColumn(view, 0));
    sink(Segment{axisColumn, 0, axisColumn, PictureSize});
    // The ticks stay at columns 0 to 400 whatever the view; only the axis row they stand on and
    // the label values move with it.
    for (int i = -10; i <= 10; ++i) {
        const std::int64_t column = CentrePixel + 20 * i;
        sink(Segment{column, axisRow - 5, column, axisRow});
        // Even labels go 9 pixels below the axis row and odd ones 18 above, so that neighbours 20
        // pixels apart don't share a row.
        const int below = CentrePixel + (i % 2 == 0 ? 9 : -18);
        const std::int64_t labelRow = Pixel(CheckedQuotient(view.CentreY, scale) + below);
        sink(Label{column - 5, labelRow, ColumnLabel(view, i, 100)});
    }
    for (int i = -10; i <= 10; ++i) {
        const std::int64_t row = CentrePixel + 20 * i;
        sink(Segment{axisColumn - 5, row, axisColumn, row});
        const int right = CentrePixel + (i % 2 == 0 ? 8 : -24);
        const std::int64_t labelColumn = Pixel(right - CheckedQuotient(view.CentreX, scale));
        sink(Label{labelColumn, row - 5, RowLabel(view, i, 100)});
    }
}

void PlanGrid(const PlotView& view, const StepSink& sink) {
    sink(PenChange{GridColour});
    for (int i = -10; i <= 10; ++i) {
        const std::int64_t line = CentrePixel + 20 * i;
        sink(Segment{line, 0, line, PictureSize});
        sink(Label{line - 5, i % 2 == 0 ? 9 : 1, ColumnLabel(view, i, 10)});
        sink(Segment{0, line, PictureSize, line});
        sink(Label{1, line - 5, RowLabel(view, i, 10)});
    }
}

// A Segment carries no colour and is drawn with the pen of the last PenChange, which is why both
// plans send one first.
void Paint(const BackgroundStep& step, Raster& picture) {
    if (const auto* pen = std::get_if<PenChange>(&step)) {
        picture.SetPen(pen->Colour);
    } else if (const auto* segment = std::get_if<Segment>(&step)) {
        picture.MoveTo(segment->X0, segment->Y0);
        picture.LineTo(segment->X1, segment->Y1);
    } else {
        const auto& label = std::get<Label>(step);
        picture.DrawLabel(label.X, label.Y, label.Text);
    }
}

void DrawAxes(const PlotView& view, Raster& picture) {
    // Each step is painted as soon as it is planned, so when a later one throws, the steps before
    // it stay on the picture.
    PlanAxes(view, [&](const BackgroundStep& step) { Paint(step, picture); });
}

void DrawGrid(const PlotView& view, Raster& picture) {
    PlanGrid(view, [&](const BackgroundStep& step) { Paint(step, picture); });
}

void DrawBackground(const PlotView& view, Raster& picture) {
    if (view.BackgroundMode == Grid) {
        DrawGrid(view, picture);
    } else {
        DrawAxes(view, picture);
    }
}

void ClearPicture(Raster& picture) {
    picture.Clear();
}

}  // namespace tsifrant::plot
