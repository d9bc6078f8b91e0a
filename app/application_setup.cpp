#include "application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace tsifrant {

QString ApplicationTitle() {
    return QStringLiteral("Программа Цифрант");
}

void SetUpApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("tsifrant"));
    // No display name: the platform would append it to every window's title.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tsifrant.png")));
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace tsifrant
