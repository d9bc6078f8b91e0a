// SPDX-License-Identifier: GPL-3.0-or-later
#include "big_graph_canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "area.h"
#include "central_difference.h"
#include "derivative_curve.h"
#include "formula_curve.h"
#include "graph_extrema.h"
#include "number_text.h"
#include "plot_state.h"
#include "prepared_formula.h"
#include "root_refinement.h"
#include "smooth_export.h"
#include "smooth_painting.h"

namespace tsifrant {

namespace {

// How near a curve the pointer reads it, and a mark, in logical pixels.
constexpr double TraceDistance = 8;
// MarkNear compares this with the straight distance to a mark, whereas GraphNear compares
// TraceDistance with the vertical gap alone.
constexpr double MarkDistance = 6;
// A wheel notch zooms by this factor; a fine wheel by its part of a notch.
constexpr long double NotchZoom = 0.8L;
// Arrows move the view by a tenth of it; + and − zoom by a notch.
constexpr long double ArrowPan = 0.1L;
// The marks are refined once the view has rested this long.
constexpr int MarksDelay = 150;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Empty slots and texts that begin with '=' cannot be traced, shaded or differentiated.
// RefineMarks still passes the '=' entries on as graphs that the traced curve may cross.
bool IsCurve(const plot::Graph& graph) {
    return !graph.FormulaText.empty() && graph.FormulaText.front() != '=';
}

// The formula's value at x with the engine given (in radians), if it has a finite one.
std::optional<long double> ValueAt(EngineContext& radians, const std::string& formulaText,
                                   long double x) {
    // A refusal, an infinite or NaN result and an exception all become nullopt, so the mouse
    // handlers can skip such a graph. The formula is prepared anew on each call, and the caller
    // must already have set the context to radians.
    try {
        const PreparedFormula formula(formulaText, radians.Functions);
        FormulaResult result;
        formula.Evaluate(radians, x, result);
        if (result.IsRefused() || !std::isfinite(result.Number())) {
            return std::nullopt;
        }
        return result.Number();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Both workers report through callbacks that post to this widget's event loop, so Drawn and
// MarksFound run on the widget's own thread and not in the middle of another handler. The lambdas
// are mutable because the result is moved out of them.
BigGraphCanvas::BigGraphCanvas(EngineContext& engine, const plot::GraphList& graphs,
                               QWidget* parent)
    : QWidget(parent),
      engine_(engine),
      graphs_(graphs),
      drawing_([this](plot::FinishedDrawing drawing) {
          QMetaObject::invokeMethod(
              this, [this, done = std::move(drawing)]() mutable { Drawn(std::move(done)); },
              Qt::QueuedConnection);
      }),
      marking_([this](plot::FoundMarks found) {
          QMetaObject::invokeMethod(
              this, [this, done = std::move(found)]() mutable { MarksFound(std::move(done)); },
              Qt::QueuedConnection);
      }) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events would come just while a button is held, and hovering could
    // neither trace a curve nor show a mark's tool tip.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 150);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget; its white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    marksTimer_.setSingleShot(true);
    marksTimer_.setInterval(MarksDelay);
    connect(&marksTimer_, &QTimer::timeout, this, &BigGraphCanvas::RefineMarks);
}

// At least one pixel each way, so that conversions between pixels and the plane do not divide by
// zero while the canvas has no size.
plot::ViewPlacement BigGraphCanvas::Placement() const {
    return {view_, static_cast<double>(std::max(width(), 1)),
            static_cast<double>(std::max(height(), 1))};
}

QPointF BigGraphCanvas::PointOf(long double x, long double y) const {
    const plot::ViewPlacement place = Placement();
    return {place.Column(x), place.Row(y)};
}

// Panning, zooming, fitting and the page's view come through here. An unusable or unchanged view
// is ignored, so a zoom past the limits leaves the picture as it is. ViewChanged goes out last,
// when the scene, the trace and the mark state already belong to the new view.
void BigGraphCanvas::SetView(const plot::SmoothView& view) {
    if (!plot::IsUsable(view) || view == view_) {
        return;
    }
    view_ = view;
    Redraw();
    if (traced_) {
        // The marker is kept inside the view: traced at x = 5, it moves to 6 when the view becomes
        // 6 to 10.
        TraceAt(*traced_, std::clamp(traceX_, view_.XFrom, view_.XTo));
    }
    MarksOutdated();
    emit ViewChanged();
}

void BigGraphCanvas::ShowPageView(const plot::PlotView& page) {
    // Before the canvas is laid out its size is not yet its own.
    if (!isVisible() || width() <= 1 || height() <= 1) {
        // Held until showEvent or resizeEvent finds the canvas laid out; a later request replaces
        // it.
        pendingPageView_ = page;
        return;
    }
    pendingPageView_.reset();
    // Scale is plane units per pixel: 800 pixels at 0.01 show 8 units, 4 on either side of the
    // centre. The page's centre and scale are kept, while the extent follows this canvas.
    const long double halfWidth = width() * static_cast<long double>(page.Scale) / 2;
    const long double halfHeight = height() * static_cast<long double>(page.Scale) / 2;
    SetView({page.CentreX - halfWidth, page.CentreX + halfWidth, page.CentreY - halfHeight,
             page.CentreY + halfHeight});
}

// The range comes from the curves of the last finished drawing, so nothing happens while a newer
// one is awaited. The x range stays, and with no range found the view does too.
void BigGraphCanvas::FitToCurves() {
    if (!IsDrawn()) {
        return;
    }
    if (const auto range = plot::FittedYRange(shownCurves_, view_.XFrom, view_.XTo)) {
        SetView({view_.XFrom, view_.XTo, range->first, range->second});
    }
}

void BigGraphCanvas::EqualScale() {
    SetView(plot::EqualScale(view_, width(), height()));
}

void BigGraphCanvas::SetGrid(bool grid) {
    grid_ = grid;
    Redraw();
}

void BigGraphCanvas::SetLegend(bool legend) {
    legend_ = legend;
    Redraw();
}

// To be called after the graph list changes. Tracing ends first if its slot no longer holds a
// curve; otherwise TraceAt runs again, since the same slot may hold a new formula. TraceAt does
// not outdate the marks of an unchanged slot, hence the separate call at the end. Slots are
// numbered from 1, the array from 0.
void BigGraphCanvas::GraphsChanged() {
    if (traced_ && !IsCurve(graphs_.Slots[*traced_ - 1])) {
        StopTracing();
    }
    Redraw();
    if (traced_) {
        TraceAt(*traced_, traceX_);
    }
    MarksOutdated();
}

// Marks and marker are kept apart from scene_ and joined to a copy here, so moving the marker
// needs a repaint but no new background drawing.
plot::SmoothScene BigGraphCanvas::Scene() const {
    plot::SmoothScene scene = scene_;
    scene.Marks = AllMarks();
    scene.Trace = marker_;
    return scene;
}

// Crossings come first, in black, then the extrema in the traced graph's colour. MarkNear returns
// an index into this order, so its callers look the mark up in a fresh AllMarks().
std::vector<plot::SceneMark> BigGraphCanvas::AllMarks() const {
    std::vector<plot::SceneMark> marks;
    for (const plot::RefinedCrossing& mark : marks_) {
        marks.push_back({mark.X, mark.Y, plot::Black});
    }
    if (traced_) {
        for (const Extremum& extremum : extrema_) {
            marks.push_back({extremum.X, extremum.Y, graphs_.Slots[*traced_ - 1].PenColour});
        }
    }
    return marks;
}

// Turns a slot number into a position among the scene's curves by counting the curves before it.
// With curves in slots 1 and 3 and an '=' entry in slot 2, slot 3 gives 1.
std::optional<int> BigGraphCanvas::CurveIndexOf(int slot) const {
    if (!IsCurve(graphs_.Slots[slot - 1])) {
        return std::nullopt;
    }
    int index = 0;
    for (int before = 1; before < slot; ++before) {
        index += IsCurve(graphs_.Slots[before - 1]) ? 1 : 0;
    }
    return index;
}

void BigGraphCanvas::ShowDerivative(int slot, bool shown) {
    if (shown) {
        derivatives_.insert(slot);
    } else {
        derivatives_.erase(slot);
    }
    Redraw();
}

// The result tells whether there was a shade to remove. The two shading commands stop when there
// was, which makes them toggles: the first call shades, the next one clears.
bool BigGraphCanvas::ClearShade() {
    if (!shadedSlot_) {
        return false;
    }
    shadedSlot_.reset();
    shadedOther_.reset();
    Redraw();
    return true;
}

// The picks may come in either order: 3 and then 1 give the range 1 to 3. They are used up here,
// so the next area needs two new clicks; a single pick is left waiting for its partner.
std::optional<plot::XRange> BigGraphCanvas::TakePickedRange() {
    if (picked_.size() != 2) {
        return std::nullopt;
    }
    const plot::XRange range{std::min(picked_[0], picked_[1]), std::max(picked_[0], picked_[1])};
    picked_.clear();
    return range;
}

// Takes the nearest crossing on each side of the traced x, or the view's edge where there is none;
// the crossings need not be sorted. In a view from -10 to 10 with crossings at -2, 1 and 4, a
// trace at 1 gives 1 to 4.
plot::XRange BigGraphCanvas::RangeAroundTrace(
    std::span<const plot::RefinedCrossing> crossings) const {
    // A crossing right at the traced x starts the region on its right.
    plot::XRange range{view_.XFrom, view_.XTo};
    for (const plot::RefinedCrossing& crossing : crossings) {
        if (crossing.X <= traceX_ && crossing.X > range.From) {
            range.From = crossing.X;
        }
        if (crossing.X > traceX_ && crossing.X < range.To) {
            range.To = crossing.X;
        }
    }
    return range;
}

void BigGraphCanvas::ShadeAreaAtTrace() {
    if (ClearShade() || !traced_) {
        return;
    }
    // Two marks clicked bound the region; else the crossings with the x axis, the first marks.
    shadedRange_ = TakePickedRange().value_or(RangeAroundTrace(AxisCrossings()));
    const plot::Graph& graph = graphs_.Slots[*traced_ - 1];
    const auto formula =
        std::make_shared<const PreparedFormula>(graph.FormulaText, engine_.Functions);
    const AreaOutcome area =
        AreaUnder(CurveMaker(engine_, formula)(), shadedRange_.From, shadedRange_.To);
    // Set even when the area was refused: the region is still shaded and the readout gives the
    // refusal. shadedOther_ is empty here, as it is set and cleared together with shadedSlot_.
    shadedSlot_ = *traced_;
    Redraw();
    emit ReadoutChanged(QStringLiteral("%1    площадь от %2 до %3: %4")
                            .arg(Text(plot::LegendLine(graph.FormulaText)),
                                 Text(ToNumberText(shadedRange_.From)),
                                 Text(ToNumberText(shadedRange_.To)),
                                 Text(area.Found ? AreaText(*area.Found) : area.Refusal)));
}

void BigGraphCanvas::ShadeAreaBetweenAtTrace() {
    if (ClearShade() || !traced_) {
        return;
    }
    const plot::Graph& graph = graphs_.Slots[*traced_ - 1];
    // The partner is the curve closest to the traced one at the traced x, so moving the marker can
    // change which pair is measured.
    const std::optional<int> second = NearestOtherCurve();
    if (!second) {
        emit ReadoutChanged(QStringLiteral("%1    Второго графика нет: площадь между графиками "
                                           "не вычисляется")
                                .arg(Text(plot::LegendLine(graph.FormulaText))));
        return;
    }
    const plot::Graph& other = graphs_.Slots[*second - 1];
    if (const auto picked = TakePickedRange()) {
        shadedRange_ = *picked;
    } else {
        // The region the two graphs enclose, refined as the crossings window refines it.
        const int points = std::max(width(), 1) * plot::RefinementPointsPerColumn;
        // Computed for this pair alone and in the calling thread, so the range is ready for the
        // integral below. Without a result the crossings count as none, and the region is the
        // whole view.
        const auto crossings = plot::RefineCrossingsInRange(
            engine_, graph, &other, {view_.XFrom, view_.XTo}, points, nullptr);
        shadedRange_ = RangeAroundTrace(crossings.value_or(std::vector<plot::RefinedCrossing>{}));
    }
    const auto formula =
        std::make_shared<const PreparedFormula>(graph.FormulaText, engine_.Functions);
    const auto otherFormula =
        std::make_shared<const PreparedFormula>(other.FormulaText, engine_.Functions);
    const AreaOutcome area =
        AreaUnder(CurveMaker(engine_, formula, otherFormula)(), shadedRange_.From, shadedRange_.To);
    shadedSlot_ = *traced_;
    shadedOther_ = *second;
    Redraw();
    emit ReadoutChanged(QStringLiteral("%1    %2    площадь между графиками от %3 до %4: %5")
                            .arg(Text(plot::LegendLine(graph.FormulaText)),
                                 Text(plot::LegendLine(other.FormulaText)),
                                 Text(ToNumberText(shadedRange_.From)),
                                 Text(ToNumberText(shadedRange_.To)),
                                 Text(area.Found ? AreaText(*area.Found) : area.Refusal)));
}

void BigGraphCanvas::Redraw() {
    // The scene is rebuilt from the list, which drops earlier derivatives and shades. Derivatives
    // are appended behind the graphs' own curves, so they do not shift the positions CurveIndexOf
    // returns.
    scene_ = plot::GraphScene(engine_, graphs_, view_);
    scene_.Grid = grid_;
    scene_.Legend = legend_;
    for (const int slot : derivatives_) {
        const plot::Graph& graph = graphs_.Slots[slot - 1];
        // A slot that no longer holds a curve is skipped but stays in derivatives_, so its dashed
        // line returns if the slot becomes a curve again.
        if (IsCurve(graph)) {
            auto formula =
                std::make_shared<const PreparedFormula>(graph.FormulaText, engine_.Functions);
            scene_.Curves.push_back({plot::DerivativeCurve(engine_, std::move(formula)),
                                     graph.PenColour, plot::LineStyle::Dashed,
                                     "(" + plot::LegendLine(graph.FormulaText) + ")′"});
        }
    }
    // The slots are turned into curve positions on each redraw, because a change elsewhere in the
    // list can shift them.
    if (shadedSlot_) {
        const auto curve = CurveIndexOf(*shadedSlot_);
        const auto other = shadedOther_ ? CurveIndexOf(*shadedOther_) : std::nullopt;
        // A second graph no longer a curve leaves nothing to shade.
        if (curve && other.has_value() == shadedOther_.has_value()) {
            scene_.Shaded.push_back({shadedRange_.From, shadedRange_.To, *curve, other,
                                     graphs_.Slots[*shadedSlot_ - 1].PenColour});
        }
    }
    // The number returned marks this request as the newest, and Drawn drops results with another
    // one. The update() shows the old picture at its new place meanwhile.
    asked_ = drawing_.Ask(scene_, size(), devicePixelRatioF());
    update();
}

void BigGraphCanvas::Drawn(plot::FinishedDrawing drawing) {
    // Only the newest drawing is shown; an older one that finished late is dropped.
    if (drawing.Number != asked_) {
        return;
    }
    shownNumber_ = drawing.Number;
    shown_ = std::move(drawing.Picture);
    shownCurves_ = std::move(drawing.Curves);
    // scene_ still describes this drawing: Redraw is where it changes, and that asks for a new
    // number, which the test above would have refused.
    shownView_ = scene_.View;
    update();
}

void BigGraphCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!shown_.isNull()) {
        // Until the new view is drawn, the last picture stands in, moved and stretched to it.
        const QPointF topLeft = PointOf(shownView_.XFrom, shownView_.YTo);
        // Rows grow downwards while y grows upwards, so the top left corner pairs XFrom with YTo
        // and this one XTo with YFrom.
        const QPointF bottomRight = PointOf(shownView_.XTo, shownView_.YFrom);
        const QRectF target(topLeft, bottomRight);
        // After a deep zoom the old picture would be stretched enormously: 800 pixels that showed
        // 100 units become 1,600,000 in a view of 0.05. It is then left out, and white shows until
        // the new drawing arrives.
        if (target.width() < 1e6 && target.height() < 1e6) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, !IsDrawn());
            painter.drawImage(target, shown_);
        }
    }
    // Marks, marker and other overlays are painted live over the picture. Scene() returns a copy,
    // so emptying its curves and lines leaves scene_ whole.
    plot::SmoothScene marks = Scene();
    marks.Curves.clear();
    marks.Lines.clear();
    plot::PaintSceneMarks(painter, size(), marks);
    if (!rubber_.isNull()) {
        painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::DashLine));
        painter.setBrush(QColor(0, 0, 128, 30));
        painter.drawRect(rubber_.normalized());
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.setBrush(Qt::NoBrush);
        // Drawn one pixel inside the edge, so that the pen of width 2 is not cut off.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void BigGraphCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pendingPageView_) {
        ShowPageView(*pendingPageView_);
    }
}

void BigGraphCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pendingPageView_) {
        ShowPageView(*pendingPageView_);
        // Once the pending view is placed it already fits the new size, and scaling it from the
        // old size below would spoil it.
        if (!pendingPageView_) {
            return;
        }
    }
    // A larger window shows more of the plane at the same scale, about the same centre.
    const QSize before = event->oldSize();
    // The first resize has no valid old size, so there is no scale to carry over.
    if (before.width() > 0 && before.height() > 0) {
        // The span grows with the window: 20 units on 400 pixels become 30 on 600, 15 on each side
        // of the centre.
        const long double xHalf = view_.XSpan() * width() / before.width() / 2;
        const long double yHalf = view_.YSpan() * height() / before.height() / 2;
        const long double x = view_.XFrom + view_.XSpan() / 2;
        const long double y = view_.YFrom + view_.YSpan() / 2;
        const plot::SmoothView resized{x - xHalf, x + xHalf, y - yHalf, y + yHalf};
        if (plot::IsUsable(resized)) {
            view_ = resized;
            MarksOutdated();
            emit ViewChanged();
        }
    }
    // Needed even when the view stays the same, as the picture is made for one pixel size.
    Redraw();
}

// The slots come in ascending order, which the binary search in focusNextPrevChild relies on.
std::vector<int> BigGraphCanvas::TraceableSlots() const {
    std::vector<int> traceable;
    for (int slot = 1; slot <= plot::GraphSlots; ++slot) {
        if (IsCurve(graphs_.Slots[slot - 1])) {
            traceable.push_back(slot);
        }
    }
    return traceable;
}

void BigGraphCanvas::TraceAt(int slot, long double x) {
    const plot::Graph& graph = graphs_.Slots[slot - 1];
    if (!IsCurve(graph)) {
        StopTracing();
        return;
    }
    // Marks and picks belong to the graph traced before, so a change of slot discards them. Moving
    // along the same graph keeps them and does not start a new search.
    if (traced_ != slot) {
        traced_ = slot;
        marks_.clear();
        extrema_.clear();
        axisCrossings_ = 0;
        picked_.clear();
        MarksOutdated();
    }
    traceX_ = x;
    const PreparedFormula formula(graph.FormulaText, engine_.Functions);
    QString value;
    // Cleared first, so that a point without a finite value leaves no marker at the old place.
    marker_.reset();
    try {
        FormulaResult result;
        {
            // The inner block limits the override to this one evaluation; the rest of the method
            // runs in the engine's own angle mode.
            const plot::AngleModeOverride radians(engine_, Radians);
            formula.Evaluate(engine_, x, result);
        }
        if (result.IsRefused()) {
            value = QStringLiteral("нет значения");
        } else {
            value = Text(result.Text());
            const long double y = result.Number();
            if (std::isfinite(y)) {
                marker_ = plot::TraceMarker{x, y, graph.PenColour};
            }
        }
    } catch (const std::exception& failure) {
        value = QString::fromUtf8(failure.what());
    }
    // The slope is taken at x rounded as the readout shows it, while the value above is taken at x
    // itself.
    const auto slope = CentralDerivative(
        CurveOf(engine_, std::make_shared<const PreparedFormula>(formula)), FifteenDigits(x));
    emit ReadoutChanged(
        QStringLiteral("%1    x = %2    y = %3    f′(x) = %4")
            .arg(Text(plot::LegendLine(graph.FormulaText)), Text(ToNumberText(FifteenDigits(x))),
                 value,
                 slope ? Text(ToNumberText(SlopeShown(*slope))) : QStringLiteral("нет значения")));
    update();
}

// Drops the pending search along with the marks and picks of the traced graph, and sends an empty
// readout to clear the text. A timer still running does no harm, as RefineMarks returns when
// nothing is traced.
void BigGraphCanvas::StopTracing() {
    marking_.Drop();
    marksAsked_ = 0;
    marksCurrent_ = false;
    traced_.reset();
    marker_.reset();
    marks_.clear();
    extrema_.clear();
    axisCrossings_ = 0;
    picked_.clear();
    emit ReadoutChanged(QString());
    update();
}

std::optional<int> BigGraphCanvas::NearestOtherCurve() const {
    // The angle mode is changed in a copy, so the engine keeps the user's setting.
    EngineContext own = engine_;
    own.AngleMode = Radians;
    const std::optional<long double> traced =
        ValueAt(own, graphs_.Slots[*traced_ - 1].FormulaText, traceX_);
    std::optional<int> nearest;
    std::optional<long double> best;
    for (const int slot : TraceableSlots()) {
        if (slot == *traced_) {
            continue;
        }
        const std::optional<long double> y =
            ValueAt(own, graphs_.Slots[slot - 1].FormulaText, traceX_);
        // Where the traced graph has no value, the others that have one count as distance 0, and
        // the first of them wins.
        const std::optional<long double> distance =
            y ? std::optional(traced ? std::fabs(*y - *traced) : 0.0L) : std::nullopt;
        // The first candidate is taken even without a value, then gives way to one that has it.
        // With the traced y at 2 and others at none, 5 and 3, the choice moves along to the last,
        // at distance 1. The result is empty just when there is no other curve.
        if (!nearest || (distance && (!best || *distance < *best))) {
            nearest = slot;
            best = distance;
        }
    }
    return nearest;
}

std::optional<int> BigGraphCanvas::GraphNear(QPointF point) const {
    const plot::ViewPlacement place = Placement();
    const long double x = place.XAt(point.x());
    std::optional<int> nearest;
    double best = TraceDistance;
    EngineContext own = engine_;
    own.AngleMode = Radians;
    for (const int slot : TraceableSlots()) {
        const std::optional<long double> y = ValueAt(own, graphs_.Slots[slot - 1].FormulaText, x);
        if (!y) {
            continue;
        }
        const double distance = std::fabs(place.Row(*y) - point.y());
        // The formulas are evaluated at the pointer's x and compared by the vertical gap in
        // pixels. The limit itself still counts, and of two equally near graphs the later slot
        // wins.
        if (distance <= best) {
            best = distance;
            nearest = slot;
        }
    }
    return nearest;
}

std::optional<std::size_t> BigGraphCanvas::MarkNear(QPointF point) const {
    const std::vector<plot::SceneMark> marks = AllMarks();
    for (std::size_t n = 0; n < marks.size(); ++n) {
        const QPointF at = PointOf(marks[n].X, marks[n].Y);
        // The first mark within reach is taken, not the nearest, so a crossing goes before an
        // extremum close to it.
        if (std::hypot(at.x() - point.x(), at.y() - point.y()) <= MarkDistance) {
            return n;
        }
    }
    return std::nullopt;
}

// The old marks stay on screen until new ones arrive, but marksCurrent_ stops AxisCrossings from
// using them. Restarting the timer puts the search off again, so a series of wheel notches ends in
// one search.
void BigGraphCanvas::MarksOutdated() {
    marking_.Drop();
    marksAsked_ = 0;
    marksCurrent_ = false;
    marksTimer_.start();
}

void BigGraphCanvas::RefineMarks() {
    if (!traced_) {
        return;
    }
    // Four grid points a pixel, as the crossings window looks, up to the width of the page's.
    plot::MarksAsked asked{engine_,
                           graphs_.Slots[*traced_ - 1],
                           {},
                           {view_.XFrom, view_.XTo},
                           std::max(width(), 1) * plot::RefinementPointsPerColumn};
    for (int slot = 1; slot <= plot::GraphSlots; ++slot) {
        const plot::Graph& other = graphs_.Slots[slot - 1];
        if (slot != *traced_ && !other.FormulaText.empty()) {
            asked.Others.push_back(other);
        }
    }
    marksAsked_ = marking_.Ask(std::move(asked));
}

void BigGraphCanvas::MarksFound(plot::FoundMarks found) {
    // Marks found for a view, a trace or a list since left behind are dropped.
    if (found.Number != marksAsked_ || !traced_) {
        return;
    }
    // No request is pending any more, so the same result could not be taken twice.
    marksAsked_ = 0;
    marksCurrent_ = true;
    marks_ = std::move(found.Marks.Crossings);
    // The crossings with the x axis lead the list, and this count is where AxisCrossings cuts it.
    axisCrossings_ = found.Marks.AxisCrossings;
    extrema_ = std::move(found.Marks.Extrema);
    update();
    emit MarksChanged();
}

std::vector<plot::RefinedCrossing> BigGraphCanvas::AxisCrossings() const {
    if (marksCurrent_) {
        return {marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(axisCrossings_)};
    }
    // Right after a move of the view the stored marks are out of date, so the crossings are
    // computed at once instead of waiting for the timer. The null second graph stands for the x
    // axis.
    const int points = std::max(width(), 1) * plot::RefinementPointsPerColumn;
    return plot::RefineCrossingsInRange(engine_, graphs_.Slots[*traced_ - 1], nullptr,
                                        {view_.XFrom, view_.XTo}, points, nullptr)
        .value_or(std::vector<plot::RefinedCrossing>{});
}

void BigGraphCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    pressedAt_ = event->position();
    // A pan is reckoned from the view at the press, not from the last move, so rounding does not
    // add up during a long drag.
    pressedView_ = view_;
    moved_ = false;
    if (event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))) {
        drag_ = Drag::Rectangle;
        rubber_ = QRect(event->position().toPoint(), QSize(1, 1));
    } else if (event->button() == Qt::LeftButton) {
        drag_ = Drag::Pan;
        setCursor(Qt::ClosedHandCursor);
    }
}

void BigGraphCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // A shift of up to 2 pixels still counts as a click. Once set, the flag stays until the next
    // press, so dragging back to the start is not taken for one.
    if ((at - pressedAt_).manhattanLength() > 2) {
        moved_ = true;
    }
    if (drag_ == Drag::Pan && moved_) {
        const QPointF by = at - pressedAt_;
        // The plane follows the pointer: a drag of 80 pixels to the right on a width of 800 moves
        // the view by -0.1 of its span. The sign for y is opposite because rows grow downwards.
        SetView(plot::Panned(pressedView_, -by.x() / std::max(width(), 1),
                             by.y() / std::max(height(), 1)));
        return;
    }
    if (drag_ == Drag::Rectangle) {
        rubber_ = QRect(pressedAt_.toPoint(), at.toPoint());
        update();
        return;
    }
    if (const auto mark = MarkNear(at)) {
        const plot::SceneMark m = AllMarks()[*mark];
        setToolTip(
            QStringLiteral("x = %1\ny = %2").arg(Text(ToNumberText(m.X)), Text(ToNumberText(m.Y))));
    } else {
        setToolTip(QString());
    }
    // Away from the curves nothing is called, so the last traced point stays on show.
    if (const auto slot = GraphNear(at)) {
        TraceAt(*slot, Placement().XAt(at.x()));
    }
}

void BigGraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
    // The drag is ended before the branches, so the early return below cannot leave one active.
    const Drag ended = drag_;
    drag_ = Drag::None;
    setCursor(Qt::CrossCursor);
    if (ended == Drag::Rectangle) {
        const QRect box = rubber_.normalized();
        rubber_ = QRect();
        // A box of 4 pixels or less either way is taken for a slip and does not zoom.
        if (box.width() > 4 && box.height() > 4) {
            const plot::ViewPlacement place = Placement();
            SetView({place.XAt(box.left()), place.XAt(box.right()), place.YAt(box.bottom()),
                     place.YAt(box.top())});
        }
        update();
        return;
    }
    if (ended == Drag::Pan && !moved_) {
        // A click reads; it never moves the view.
        if (const auto mark = MarkNear(event->position())) {
            const plot::SceneMark m = AllMarks()[*mark];
            const QString text =
                QStringLiteral("%1  %2").arg(Text(ToNumberText(m.X)), Text(ToNumberText(m.Y)));
            QApplication::clipboard()->setText(text);
            // The last two marks clicked bound the next area.
            picked_.push_back(m.X);
            // The oldest pick gives way: clicks at 1, 3 and 5 leave 3 and 5.
            if (picked_.size() > 2) {
                picked_.erase(picked_.begin());
            }
            emit MarkCopied(text);
        } else if (const auto slot = GraphNear(event->position())) {
            TraceAt(*slot, Placement().XAt(event->position().x()));
        }
    }
}

void BigGraphCanvas::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setToolTip(QString());
}

// The point under about keeps its place on screen. A factor below 1 zooms in, and 1 leaves that
// axis alone.
void BigGraphCanvas::ZoomBy(QPointF about, long double xFactor, long double yFactor) {
    const plot::ViewPlacement place = Placement();
    SetView(plot::ZoomedAbout(view_, place.XAt(about.x()), place.YAt(about.y()), xFactor, yFactor));
}

void BigGraphCanvas::wheelEvent(QWheelEvent* event) {
    event->accept();
    // Qt reports 120 for a notch: one forward gives 0.8, two back give 0.8 to the power -2, which
    // is 1.5625, and half a notch about 0.894.
    const long double factor = std::pow(NotchZoom, event->angleDelta().y() / 120.0L);
    const Qt::KeyboardModifiers keys = event->modifiers();
    // Shift keeps the x span and zooms y; Ctrl keeps the y span and zooms x.
    ZoomBy(event->position(), (keys & Qt::ShiftModifier) ? 1 : factor,
           (keys & Qt::ControlModifier) ? 1 : factor);
}

void BigGraphCanvas::keyPressEvent(QKeyEvent* event) {
    const QPointF middle(width() / 2.0, height() / 2.0);
    const int key = event->key();
    const bool arrows =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrows && traced_ && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // While tracing, left and right move the marker a pixel along the curve.
        const long double pixel = view_.XSpan() / std::max(width(), 1);
        // One step is the plane's width of a pixel: 20 units across 800 pixels make 0.025. Up and
        // down still pan the view while tracing.
        TraceAt(*traced_, traceX_ + (key == Qt::Key_Left ? -pixel : pixel));
        return;
    }
    switch (key) {
        case Qt::Key_Left:
            SetView(plot::Panned(view_, -ArrowPan, 0));
            return;
        case Qt::Key_Right:
            SetView(plot::Panned(view_, ArrowPan, 0));
            return;
        case Qt::Key_Up:
            SetView(plot::Panned(view_, 0, ArrowPan));
            return;
        case Qt::Key_Down:
            SetView(plot::Panned(view_, 0, -ArrowPan));
            return;
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with the equals key, so the plain key zooms in as well.
        case Qt::Key_Equal:
            ZoomBy(middle, NotchZoom, NotchZoom);
            return;
        case Qt::Key_Minus:
            // The inverse of the zoom in, 1 / 0.8 = 1.25, so one minus undoes one plus.
            ZoomBy(middle, 1 / NotchZoom, 1 / NotchZoom);
            return;
        case Qt::Key_Escape:
            // Escape ends the tracing first; with nothing traced it goes on to the base class like
            // the other keys not handled here.
            if (traced_) {
                StopTracing();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

bool BigGraphCanvas::focusNextPrevChild(bool next) {
    // Tab cycles the traced graph; Shift+Tab leaves the picture for the buttons.
    const std::vector<int> traceable = TraceableSlots();
    // With no curve to trace, Tab moves the focus on as usual, so the canvas does not hold it.
    if (!next || traceable.empty()) {
        return QWidget::focusNextPrevChild(next);
    }
    auto after = traced_ ? std::upper_bound(traceable.begin(), traceable.end(), *traced_)
                         : traceable.begin();
    // After the last curve it wraps to the first: with slots 1, 3 and 5, Tab goes from 3 to 5 and
    // from 5 to 1.
    const int slot = after == traceable.end() ? traceable.front() : *after;
    // The x is kept from graph to graph, so their values can be compared at one place; a new trace
    // starts in the middle of the view.
    const long double x = traced_ ? traceX_ : view_.XFrom + view_.XSpan() / 2;
    TraceAt(slot, std::clamp(x, view_.XFrom, view_.XTo));
    return true;
}

}  // namespace tsifrant
