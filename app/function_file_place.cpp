/*
 * Picks the path of oper.op by platform at compile time; outside Windows each call also creates
 * its folder, so it touches the disk.
 */
#include "function_file_place.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tsifrant {

std::filesystem::path OperatorFilePath() {
#ifdef Q_OS_WIN
    return std::filesystem::path(L"c:\\oper.op");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return std::filesystem::path(
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("oper.op"))).toStdString());
#endif
}

}  // namespace tsifrant
