// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include "function_file_place.h"

namespace tsifrant {

QString ApplicationTitle() {
    return QStringLiteral("Программа Цифрант");
}

void SetApplicationNameAndVersion() {
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(TSIFRANT_VERSION));
}

void SetUpApplication(QApplication& application) {
    SetApplicationNameAndVersion();
    // No display name: the platform would append it to every window's title.
    // The desktop finds the program's entry and icon under this name.
    QApplication::setDesktopFileName(QStringLiteral(TSIFRANT_APP_ID));
    QIcon icon(QStringLiteral(":/tsifrant.svg"));
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/tsifrant.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
    // A dark style paints buttons, check marks and the tool bar's buttons dark, and larger,
    // whatever colours the windows give them: the navy text of the design would not be read.
    if (IsDarkStyle(*QApplication::style())) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
}

bool IsDarkStyle(const QStyle& style) {
    return style.standardPalette().color(QPalette::Window).lightness() < 128;
}

}  // namespace tsifrant
