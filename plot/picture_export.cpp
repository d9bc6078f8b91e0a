// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include "svg_export.h"

namespace tsifrant::plot {

namespace {

// Turns the picture into file contents and puts them on disk, throwing an exception with a
// readable text on failure. SavePicture leads: it stops with a message on an empty picture,
// settles path and format from the chosen name, has PictureContents encode the pixels or the
// drawing log, and then calls WritePictureFile. Encoding is complete before the target is opened,
// so a failure to encode leaves the disk untouched.
QString WriteFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
}

[[noreturn]] void FailToWrite(const QString& path, const QString& reason) {
    throw std::runtime_error(WriteFailure(path, reason).toStdString());
}

// The kind of a file that is not a regular one, as the refusal names it.
QString KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("папка");
    }
    if (S_ISCHR(mode)) {
        return QStringLiteral("символьное устройство");
    }
    if (S_ISBLK(mode)) {
        return QStringLiteral("блочное устройство");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("именованный канал (FIFO)");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("сокет");
    }
    return QStringLiteral("файл особого вида");
}

QString Ending(PictureFormat format) {
    switch (format) {
        case PictureFormat::Bitmap:
            return QStringLiteral(".bmp");
        case PictureFormat::Png:
            return QStringLiteral(".png");
        case PictureFormat::Svg:
            return QStringLiteral(".svg");
    }
    return {};
}

}  // namespace

void CheckPictureTarget(const QString& path) {
    struct stat status {};
    // Any failure of stat returns quietly, not only a missing file; if the path cannot be used,
    // opening the file in WritePictureFile reports the reason.
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        throw PictureTargetRefused(
            QStringLiteral("Рисунок не записан: \"%1\" — не обычный файл, а %2. Рисунок "
                           "записывается только в обычный файл.")
                .arg(path, KindOfFile(status.st_mode))
                .toStdString());
    }
}

std::optional<PictureFormat> FormatOfName(const QString& name) {
    for (const PictureFormat format :
         {PictureFormat::Bitmap, PictureFormat::Png, PictureFormat::Svg}) {
        // No ending is the tail of another, so the order in which the formats are tried does not
        // matter.
        if (name.endsWith(Ending(format), Qt::CaseInsensitive)) {
            return format;
        }
    }
    return std::nullopt;
}

PictureFile ChosenPictureFile(const QString& chosen, PictureFormat otherwise) {
    // The name's own ending wins over the filter: with Bitmap as the filter, "graph.svg" stays
    // SVG, while "graph" becomes "graph.bmp" and "graph.jpg" becomes "graph.jpg.bmp".
    if (const std::optional<PictureFormat> named = FormatOfName(chosen)) {
        return {chosen, *named};
    }
    return {chosen + Ending(otherwise), otherwise};
}

QByteArray EncodeImage(const QImage& image, const char* format) {
    QByteArray contents;
    // The buffer writes straight into contents, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // The bitmap keeps every colour in 24 bits a pixel, with no alpha channel.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        throw std::runtime_error("Не удалось закодировать рисунок: " +
                                 writer.errorString().toStdString());
    }
    return contents;
}

void WritePictureFile(const QByteArray& contents, const QString& path) {
    CheckPictureTarget(path);
    QSaveFile file(path);
    // Unbuffered, so each write reports the system's reason for a failure (a full disk) at
    // once, and no part of the contents can be lost in a buffer without a word.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw PictureFileNotCreated(WriteFailure(path, file.errorString()).toStdString());
    }
    qint64 written = 0;
    // A write may take only part of what it is offered, so each round goes on from the count
    // already written. Empty contents skip the loop and are committed as an empty file.
    while (written < contents.size()) {
        const qint64 part = file.write(contents.constData() + written, contents.size() - written);
        // Zero counts as a failure too, since a write that makes no progress would keep the loop
        // running for ever.
        if (part <= 0) {
            // The reason is taken before cancelWriting, so that it describes the failed write and
            // not the cancelling.
            const QString reason = file.errorString();
            file.cancelWriting();
            FailToWrite(path, reason);
        }
        written += part;
    }
    // The new contents appear under the path only here, so a failure at this point is reported as
    // a failed write, not as PictureFileNotCreated.
    if (!file.commit()) {
        FailToWrite(path, file.errorString());
    }
}

QByteArray PictureContents(const Raster& picture, PictureFormat format) {
    switch (format) {
        case PictureFormat::Bitmap:
            return EncodeImage(picture.Image(), "BMP");
        case PictureFormat::Png:
            return EncodeImage(picture.Image(), "PNG");
        case PictureFormat::Svg:
            // Vectors cannot be recovered from pixels, so a picture without a log has no SVG form.
            // The caller must see to the log beforehand, hence a logic_error.
            if (picture.Log() == nullptr) {
                throw std::logic_error("an SVG copy needs the picture's drawing log");
            }
            return SvgDrawing(*picture.Log());
    }
    throw std::logic_error("unknown picture format");
}

void SavePicture(PlotSession& session, const QString& chosenName, PictureFormat otherwise) {
    const Raster& picture = session.State.Picture;
    if (!picture.HasPicture()) {
        session.Show(NothingToSaveMessage);
        return;
    }
    const PictureFile file = ChosenPictureFile(chosenName, otherwise);
    WritePictureFile(PictureContents(picture, file.Format), file.Path);
}

}  // namespace tsifrant::plot
