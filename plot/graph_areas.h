// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "area.h"
#include "plot_state.h"
#include "refined_crossings.h"

namespace tsifrant::plot {

inline constexpr std::string_view AreaHeading = "Площадь";
inline constexpr std::string_view NoBoundingCrossingsMessage =
    "В видимой части нет двух пересечений, между которыми лежала бы площадь";
inline constexpr std::string_view OneAreaBoundMessage =
    "Введите оба края площади или оставьте оба поля пустыми";

// The area under the graph on line first from range.From to range.To, less the graph on line
// second (0: the x axis), both formulas in radians as their curves are drawn.
// Nothing unless both lines name slots (or second is the axis); a refusal's message for a
// blank line or a vertical line, which has no area.
std::optional<AreaOutcome> GraphArea(PlotSession& session, int first, int second, XRange range);

// The regions that the crossings of the two (refined in the picture's x range) bound: one
// between each two neighbouring crossings. Nothing when the refinement was stopped.
std::optional<std::vector<XRange>> RegionsBetweenCrossings(PlotSession& session, int first,
                                                           int second);

// The listing: the heading «Площадь», then "от A до B  S" a region, S the area's text or the
// message of its refusal.
std::vector<std::string> AreaLines(const std::vector<std::pair<XRange, AreaOutcome>>& areas);

// The listing for the area's two x values as typed (number texts with a comma or a point; a
// text that is none throws its ConversionError), or, both empty, for each region between
// crossings; a region-less listing says so. Nothing, with OneAreaBoundMessage shown, for one
// value alone, and nothing when the refinement of the crossings was stopped or a line names
// no slot.
std::optional<std::vector<std::string>> ListAreas(PlotSession& session, int first, int second,
                                                  std::string_view fromText,
                                                  std::string_view toText);

}  // namespace tsifrant::plot
