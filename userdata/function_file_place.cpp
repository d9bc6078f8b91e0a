#include "function_file_place.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tsifrant {

std::filesystem::path OperatorFileLocation() {
#ifdef Q_OS_WIN
    return std::filesystem::path(L"c:\\oper.op");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("oper.op"))).toStdString());
#endif
}

std::filesystem::path OperatorFilePath() {
#ifndef Q_OS_WIN
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#endif
    return OperatorFileLocation();
}

}  // namespace tsifrant
