// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace tsifrant {

// The window's data folder; window tests switch QStandardPaths to its test mode first, so it
// is a folder of the tests' own.
inline QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

inline QString TestFunctionFile() {
    return QDir(DataFolder()).filePath(QStringLiteral("oper.op"));
}

}  // namespace tsifrant
