// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "drawing_queue.h"
#include "engine_context.h"
#include "extrema.h"
#include "graph_list.h"
#include "marks_queue.h"
#include "plot_view.h"
#include "refined_crossings.h"
#include "smooth_scene.h"
#include "smooth_view.h"

namespace tsifrant {

// The picture of «Большой график»: the page's graph list drawn smoothly over a view of its own,
// drawn on a thread of its own. Drag pans, the wheel zooms about the pointer (Ctrl: x alone,
// Shift: y alone), a rectangle drawn with the right button (or Shift and the left one) zooms
// to it; near a curve the pointer reads it, and a click on a mark copies it. The view never
// moves on a click.
class BigGraphCanvas : public QWidget {
    Q_OBJECT
  public:
    BigGraphCanvas(EngineContext& engine, const plot::GraphList& graphs, QWidget* parent = nullptr);

    const plot::SmoothView& View() const { return view_; }
    void SetView(const plot::SmoothView& view);
    // The page's view: its centre at the middle, its scale for each logical pixel.
    void ShowPageView(const plot::PlotView& page);
    // The y range fitted to the curves drawn over the x range.
    void FitToCurves();
    // As many y units per pixel as x units.
    void EqualScale();
    void SetGrid(bool grid);
    void SetLegend(bool legend);
    bool Grid() const { return grid_; }
    bool Legend() const { return legend_; }

    // The scene as drawn now, with the marks and the trace marker, for export and printing.
    plot::SmoothScene Scene() const;
    // The graphs of the list changed: drawn again.
    void GraphsChanged();

    // Whether the picture on screen is the one of the view asked for last.
    bool IsDrawn() const { return shownNumber_ == asked_ && !shown_.isNull(); }
    // The slot of the graph being traced, if any.
    std::optional<int> TracedSlot() const { return traced_; }
    const std::vector<plot::RefinedCrossing>& Marks() const { return marks_; }
    // The traced graph's extrema in the view's x range, marked in its colour.
    const std::vector<Extremum>& ExtremumMarks() const { return extrema_; }

    // Whether the graph in the slot has its derivative's curve drawn beside it, dashed.
    bool DerivativeShown(int slot) const { return derivatives_.contains(slot); }
    void ShowDerivative(int slot, bool shown);

    // Shades the region under the traced graph between the last two marks clicked, or else
    // between its crossings with the x axis (or the view's edges) around the traced x, and
    // gives its area in the readout; the second call takes it away.
    void ShadeAreaAtTrace();
    // Shades the region between the traced graph and the other curve nearest it at the traced
    // x, between the last two marks clicked, or else between the two graphs' crossings (or the
    // view's edges) around the traced x, and gives its area; the second call takes it away.
    void ShadeAreaBetweenAtTrace();
    bool HasShadedArea() const { return shadedSlot_.has_value(); }
    // The point of the picture at which a value lies, in logical pixels.
    QPointF PointOf(long double x, long double y) const;

  signals:
    // The readout changed: the traced formula, x and its value, or a mark's x and y.
    void ReadoutChanged(const QString& text);
    void ViewChanged();
    // A mark's x and y, copied to the clipboard by a click on it.
    void MarkCopied(const QString& text);
    // The marks and extrema of the traced graph in the view now shown arrived.
    void MarksChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Redraw();
    void Drawn(plot::FinishedDrawing drawing);
    plot::ViewPlacement Placement() const;
    // The traced graph's point at x from the engine: the marker, and the readout of its
    // 15-digit value.
    void TraceAt(int slot, long double x);
    void StopTracing();
    // The graph whose curve passes nearest the point, within a few pixels.
    std::optional<int> GraphNear(QPointF point) const;
    std::optional<std::size_t> MarkNear(QPointF point) const;
    // The crossings' marks, then the extrema's, as the scene draws them.
    std::vector<plot::SceneMark> AllMarks() const;
    // The index of the slot's curve among the scene's curves.
    std::optional<int> CurveIndexOf(int slot) const;
    // The view, the trace or the list changed: marks are found again once the view rests, and
    // those being found for the old one are dropped.
    void MarksOutdated();
    void RefineMarks();
    void MarksFound(plot::FoundMarks found);
    // The traced graph's crossings with the x axis in the view, from the marks if they are the
    // view's, else refined here.
    std::vector<plot::RefinedCrossing> AxisCrossings() const;
    void ZoomBy(QPointF about, long double xFactor, long double yFactor);
    std::vector<int> TraceableSlots() const;
    // The curve other than the traced one whose value at the traced x is nearest the traced
    // graph's; one without a value there only where no other has one.
    std::optional<int> NearestOtherCurve() const;
    // The x of the last two marks clicked, in order, used up by the area they bound.
    std::optional<plot::XRange> TakePickedRange();
    // Between the nearest crossings on either side of the traced x, or the view's edges.
    plot::XRange RangeAroundTrace(std::span<const plot::RefinedCrossing> crossings) const;
    // Takes the shaded region away, if there is one; whether there was.
    bool ClearShade();

    EngineContext& engine_;
    const plot::GraphList& graphs_;
    plot::SmoothView view_;
    std::optional<plot::PlotView> pendingPageView_;  // until the widget has its size
    bool grid_ = false;
    bool legend_ = true;
    plot::SmoothScene scene_;  // the graphs, without marks

    plot::DrawingQueue drawing_;
    std::uint64_t asked_ = 0;
    std::uint64_t shownNumber_ = 0;
    QImage shown_;
    plot::SmoothView shownView_;
    std::vector<plot::SampledCurve> shownCurves_;

    std::optional<int> traced_;
    long double traceX_ = 0;
    std::optional<plot::TraceMarker> marker_;
    std::vector<plot::RefinedCrossing> marks_;
    std::size_t axisCrossings_ = 0;    // the first marks, with the x axis
    std::vector<long double> picked_;  // the x of the last two marks clicked
    std::vector<Extremum> extrema_;
    std::set<int> derivatives_;
    std::optional<int> shadedSlot_;
    std::optional<int> shadedOther_;  // the second graph of an area between two
    plot::XRange shadedRange_;
    QTimer marksTimer_;
    std::uint64_t marksAsked_ = 0;  // none: the marks shown are the view's, or none are wanted
    bool marksCurrent_ = false;

    enum class Drag { None, Pan, Rectangle } drag_ = Drag::None;
    QPointF pressedAt_;
    plot::SmoothView pressedView_;
    QRect rubber_;
    bool moved_ = false;

    // Last, so that its thread has ended before anything else here goes.
    plot::MarksQueue marking_;
};

}  // namespace tsifrant
