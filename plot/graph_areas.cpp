// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_areas.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "formula_curve.h"
#include "number_text.h"
#include "prepared_formula.h"

namespace tsifrant::plot {

namespace {

// Computes areas between a graph and the x axis or a second graph, and turns them into lines of
// text. ListAreas takes its regions either from two typed bounds or from RegionsBetweenCrossings,
// passes each to GraphArea and gives the results to AreaLines. Two kinds of failure are kept apart
// along the way: an empty optional ends the whole listing, while a refusal travels inside an
// AreaOutcome and is printed as the text of its region.
inline constexpr std::string_view NoAreaMessage =
    "У вертикальной линии и пустой строки нет площади";

std::shared_ptr<const PreparedFormula> CurveFormula(const PlotSession& session, int line) {
    const std::string text = session.State.Graphs.Slot(line).FormulaText;
    // A leading "=" marks a vertical line, which has no single y for an x; null tells the caller
    // that there is no curve to integrate.
    if (text.empty() || text.front() == '=') {
        return nullptr;
    }
    return std::make_shared<PreparedFormula>(text, session.Engine.Functions);
}

}  // namespace

std::optional<AreaOutcome> GraphArea(PlotSession& session, int first, int second, XRange range) {
    // Checked before Slot is reached, because Slot indexes with number − 1 and does no check of
    // its own. Second may be 0, which stands for the x axis.
    if (first < 1 || first > GraphSlots || second < 0 || second > GraphSlots) {
        return std::nullopt;
    }
    const auto upper = CurveFormula(session, first);
    const auto lower = second == 0 ? nullptr : CurveFormula(session, second);
    // A null lower is right for the axis but a refusal for a slot, so second has to be looked at
    // again here.
    if (!upper || (second != 0 && !lower)) {
        return AreaOutcome{std::nullopt, std::string(NoAreaMessage)};
    }
    return AreaUnder(CurveMaker(session.Engine, upper, lower)(), range.From, range.To);
}

std::optional<std::vector<XRange>> RegionsBetweenCrossings(PlotSession& session, int first,
                                                           int second) {
    const auto crossings = second == 0 ? RefineAxisCrossings(session, first)
                                       : RefineGraphCrossings(session, first, second);
    if (!crossings) {
        return std::nullopt;
    }
    std::vector<XRange> regions;
    // Starting at 1 leaves no region for zero or one crossing. Crossings at −2, 0 and 3 give two
    // regions, −2 to 0 and 0 to 3.
    for (std::size_t n = 1; n < crossings->size(); ++n) {
        regions.push_back({(*crossings)[n - 1].X, (*crossings)[n].X});
    }
    return regions;
}

std::vector<std::string> AreaLines(const std::vector<std::pair<XRange, AreaOutcome>>& areas) {
    std::vector<std::string> lines{std::string(AreaHeading)};
    for (const auto& [range, outcome] : areas) {
        lines.push_back("от " + ToNumberText(range.From) + " до " + ToNumberText(range.To) + "  " +
                        (outcome.Found ? AreaText(*outcome.Found) : outcome.Refusal));
    }
    return lines;
}

std::optional<std::vector<std::string>> ListAreas(PlotSession& session, int first, int second,
                                                  std::string_view fromText,
                                                  std::string_view toText) {
    // ReadNumber is given the comma form, so a typed "1.5" is read as "1,5". Its exception is not
    // caught here and goes on to the caller.
    const auto read = [](std::string_view text) {
        std::string withComma(text);
        std::replace(withComma.begin(), withComma.end(), '.', ',');
        return ReadNumber(withComma);
    };
    std::vector<XRange> regions;
    if (fromText.empty() && toText.empty()) {
        auto between = RegionsBetweenCrossings(session, first, second);
        if (!between) {
            return std::nullopt;
        }
        regions = std::move(*between);
    } else if (fromText.empty() || toText.empty()) {
        session.Show(OneAreaBoundMessage);
        return std::nullopt;
    } else {
        // The bounds are kept in the order typed, so From may be greater than To.
        regions.push_back({read(fromText), read(toText)});
    }
    std::vector<std::pair<XRange, AreaOutcome>> areas;
    for (const XRange& region : regions) {
        std::optional<AreaOutcome> area = GraphArea(session, first, second, region);
        if (!area) {
            return std::nullopt;
        }
        areas.emplace_back(region, std::move(*area));
    }
    std::vector<std::string> lines = AreaLines(areas);
    // Only the search for crossings can leave this empty, since typed bounds always make one
    // region. The message then follows the heading.
    if (regions.empty()) {
        lines.emplace_back(NoBoundingCrossingsMessage);
    }
    return lines;
}

}  // namespace tsifrant::plot
