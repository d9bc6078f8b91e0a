// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "function_file_place.h"

namespace tsifrant {

QString HistoryFilePath() {
    const QFileInfo functions(QFile::decodeName(FunctionFilePath().c_str()));
    return functions.dir().filePath(QStringLiteral("history.txt"));
}

std::vector<std::string> ReadHistoryFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {};
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(contents);
    if (utf8.hasError() || text.contains(QChar::Null)) {
        return {};
    }
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QString expression = line;
        if (expression.endsWith(QLatin1Char('\r'))) {
            expression.chop(1);
        }
        lines.push_back(expression.toStdString());
    }
    return lines;
}

bool WriteHistoryFile(const QString& path, const std::vector<std::string>& oldestFirst) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (const std::string& expression : oldestFirst) {
        file.write(expression.data(), static_cast<qint64>(expression.size()));
        file.write("\n", 1);
    }
    return file.commit();
}

}  // namespace tsifrant
