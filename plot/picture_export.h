#pragma once

#include <QString>
#include <string_view>

#include "plot_state.h"

namespace tsifrant::plot {

inline constexpr std::string_view NothingToSaveMessage =
    "Рисунок ещё пуст: сначала постройте график, затем сохраните его.";

// The chosen name with ".bmp" appended, unless it already ends in it.
QString BitmapFileName(const QString& chosen);

// Writes the image in the given format ("BMP": 24 bits a pixel, "PNG") through a temporary
// file that replaces the target only once it is complete. Throws std::runtime_error naming
// the file and the reason when it cannot be written.
void WriteImage(const QImage& image, const QString& path, const char* format);

// Saves the picture on screen under the chosen name as a bitmap. Before the first drawing
// the picture is empty: the user is told so and nothing is written.
void SavePicture(PlotSession& session, const QString& chosenName);

}  // namespace tsifrant::plot
