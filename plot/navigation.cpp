// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigation.h"

#include <cmath>
#include <optional>

#include "background.h"
#include "checked_arithmetic.h"
#include "graph_commands.h"
#include "number_text.h"
#include "rounding.h"
#include "trace.h"

namespace tsifrant::plot {

namespace {

// Moves the view's centre by a pan step, a click or typed numbers, and tells which values lie
// under a pixel. Each move first works out both coordinates as optionals, and CheckedCentre turns
// them into a centre or a message, so a refused move returns before the picture or the view is
// touched. Panning and clicking then clear, store the centre and redraw step by step, while
// SetCentre leaves the drawing to DrawAllGraphs.
struct Centre {
    std::int32_t X;
    std::int32_t Y;
};

// The new centre, or nothing after telling the user that it does not fit.
std::optional<Centre> CheckedCentre(const PlotSession& session, std::optional<std::int32_t> x,
                                    std::optional<std::int32_t> y) {
    if (!x || !y) {
        session.Show(CentreOutOfRangeMessage);
        return std::nullopt;
    }
    return Centre{*x, *y};
}

// A pan step in value units rounded to a whole number; nothing when it lies so far out that
// no centre can be reached with it.
std::optional<std::int64_t> RoundedShift(long double value) {
    // 0x1p40 is about 1.1e12, while two 32-bit centres lie at most about 4.3e9 apart, so nothing
    // reachable is refused and what passes fits 64 bits once rounded.
    if (std::fabs(Finite(value)) > 0x1p40L) {
        return std::nullopt;
    }
    return RoundToInteger(value);
}

// Passes a missing shift on as a missing coordinate, so a step that is too long and a sum outside
// 32 bits end in the same message.
std::optional<std::int32_t> Shifted(std::int32_t centre, std::optional<std::int64_t> shift) {
    return shift ? ShiftedCentre(centre, *shift) : std::nullopt;
}

}  // namespace

void PanView(PlotSession& session, PanDirection direction, std::string_view stepText) {
    PlotState& state = session.State;
    const long double step = ReadNumber(stepText);
    // A step of 50 pixels at scale 0.4 gives a shift of 20; a negative step pans the opposite way.
    const std::optional<std::int64_t> d = RoundedShift(step * state.View.Scale);
    const std::optional<std::int64_t> back = d ? std::optional(-*d) : std::nullopt;
    // The axis that is not panned keeps its present value, so only a failed shift can leave a
    // coordinate empty.
    std::optional<std::int32_t> x = state.View.CentreX;
    std::optional<std::int32_t> y = state.View.CentreY;
    switch (direction) {
        case PanDirection::Up:
            y = Shifted(state.View.CentreY, d);
            break;
        case PanDirection::Down:
            y = Shifted(state.View.CentreY, back);
            break;
        case PanDirection::Right:
            x = Shifted(state.View.CentreX, d);
            break;
        case PanDirection::Left:
            x = Shifted(state.View.CentreX, back);
            break;
    }
    const std::optional<Centre> centre = CheckedCentre(session, x, y);
    if (!centre) {
        return;
    }
    ClearPicture(state.Picture);
    state.View.CentreX = centre->X;
    state.View.CentreY = centre->Y;
    DrawBackground(state.View, state.Picture);
    RedrawGraphs(session);
}

void RecentreOnClick(PlotSession& session, int x, int y, const std::function<void()>& centreSet) {
    PlotState& state = session.State;
    // Both conversions read the old centre, so they must finish before it is overwritten. With
    // centre (0, 0) and scale 0.4, the pixel (300, 100) becomes the centre (40, 40).
    const std::optional<Centre> centre =
        CheckedCentre(session, RoundedCentre(ColumnToValue(state.View, x)),
                      RoundedCentre(RowToValue(state.View, y)));
    if (!centre) {
        return;
    }
    ClearPicture(state.Picture);
    // Lives to the end of the function, so the gauge also returns to 0 when centreSet or the
    // drawing throws.
    const GaugeReset gauge(session);
    state.View.CentreX = centre->X;
    state.View.CentreY = centre->Y;
    if (centreSet) {
        centreSet();
    }
    DrawBackground(state.View, state.Picture);
    // The count paces the gauge, so it is refreshed before the redraw that relies on it.
    CountGraphs(state);
    RedrawGraphs(session);
}

CursorValue ShowCursorValue(const PlotView& view, int x, int y) {
    return {ToNumberText(ColumnToValue(view, x)), ToNumberText(RowToValue(view, y))};
}

void SetCentre(PlotSession& session, std::string_view xText, std::string_view yText) {
    const long double x = ReadNumber(xText);
    const long double y = ReadNumber(yText);
    const std::optional<Centre> centre = CheckedCentre(session, RoundedCentre(x), RoundedCentre(y));
    if (!centre) {
        return;
    }
    session.State.View.CentreX = centre->X;
    session.State.View.CentreY = centre->Y;
    DrawAllGraphs(session);
}

void DrawLineAtX(PlotSession& session, std::string_view xText) {
    DrawVerticalLine(session.State.View, session.State.Picture, ReadNumber(xText));
}

std::string CentreText(std::int32_t centre) {
    return std::to_string(centre);
}

}  // namespace tsifrant::plot
