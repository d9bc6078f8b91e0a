// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_file_place.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace tsifrant {

// Gives the path of the function file: a fixed one on Windows, elsewhere one inside the user's
// application data folder. FunctionFilePath creates that folder before it returns
// FunctionFileLocation's answer; asking for the location alone creates nothing.
std::filesystem::path FunctionFileLocation() {
#ifdef Q_OS_WIN
    return std::filesystem::path(L"c:\\oper.op");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return std::filesystem::path(
        QFile::encodeName(QDir(folder).filePath(QStringLiteral("oper.op"))).toStdString());
#endif
}

std::filesystem::path FunctionFilePath() {
#ifndef Q_OS_WIN
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
#endif
    return FunctionFileLocation();
}

}  // namespace tsifrant
