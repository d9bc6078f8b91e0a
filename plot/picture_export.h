// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "plot_state.h"

namespace tsifrant::plot {

inline constexpr std::string_view NothingToSaveMessage =
    "Рисунок ещё пуст: сначала постройте график, затем сохраните его.";
inline constexpr std::string_view NothingToCopyMessage =
    "Рисунок ещё пуст: сначала постройте график, затем скопируйте его.";

// The picture file formats: BMP and PNG hold the pixels, SVG the same drawing as vectors.
enum class PictureFormat { Bitmap, Png, Svg };

// Something other than a regular file stands at the path chosen for a picture (a folder, a
// device, a FIFO, a socket): a picture replaces only a regular file, or makes a new one.
class PictureTargetRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file cannot be made at the path at all (a missing folder, no permission), before
// anything is written.
class PictureFileNotCreated : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws PictureTargetRefused when something other than a regular file stands at the path
// (followed through symbolic links); a missing file is made anew.
void CheckPictureTarget(const QString& path);

// The format a file name's ending names: ".bmp", ".png" or ".svg" in any letter case.
std::optional<PictureFormat> FormatOfName(const QString& name);

// Where and how a picture chosen under a name is saved: in the format the name's ending names,
// or else in the given one (the save dialog's filter) with its ending appended.
struct PictureFile {
    QString Path;
    PictureFormat Format;
};
PictureFile ChosenPictureFile(const QString& chosen, PictureFormat otherwise);

// The image as file contents in the given format ("BMP": 24 bits a pixel, "PNG").
QByteArray EncodeImage(const QImage& image, const char* format);

// Writes the contents through a temporary file that replaces the target only once all of it
// is written, so a failure leaves any old file as it was. Throws PictureTargetRefused when
// something other than a regular file is at the path (followed through symbolic links),
// PictureFileNotCreated when the file cannot be made, and std::runtime_error when writing it
// fails (a full disk); each names the file and the system's reason.
void WritePictureFile(const QByteArray& contents, const QString& path);

// The picture's file contents: BMP or PNG from its pixels, SVG from its drawing log, which the
// picture must keep.
QByteArray PictureContents(const Raster& picture, PictureFormat format);

// Saves the picture on screen under the chosen name (ChosenPictureFile). Before the first
// drawing the picture is empty: the user is told so and nothing is written.
void SavePicture(PlotSession& session, const QString& chosenName,
                 PictureFormat otherwise = PictureFormat::Bitmap);

}  // namespace tsifrant::plot
