#include "picture_export.h"

#include <stdexcept>

#include <QImageWriter>
#include <QSaveFile>

namespace tsifrant::plot {

namespace {

[[noreturn]] void FailToWrite(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason).toStdString());
}

}  // namespace

QString BitmapFileName(const QString& chosen) {
    if (chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        return chosen;
    }
    return chosen + QStringLiteral(".bmp");
}

void WriteImage(const QImage& image, const QString& path, const char* format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        FailToWrite(path, file.errorString());
    }
    QImageWriter writer(&file, format);
    // The bitmap keeps every colour in 24 bits a pixel, with no alpha channel.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        const QString reason = writer.errorString();
        file.cancelWriting();
        FailToWrite(path, reason);
    }
    if (!file.commit()) {
        FailToWrite(path, file.errorString());
    }
}

void SavePicture(PlotSession& session, const QString& chosenName) {
    const Raster& picture = session.State.Picture;
    if (!picture.HasPicture()) {
        session.Show(NothingToSaveMessage);
        return;
    }
    WriteImage(picture.Image(), BitmapFileName(chosenName), "BMP");
}

}  // namespace tsifrant::plot
