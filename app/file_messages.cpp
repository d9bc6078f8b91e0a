// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_messages.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace tsifrant {

namespace {

// Builds the Russian sentences that tell the user about trouble with a file. FileFaultMessage puts
// a verb, the quoted file and an optional step in front of the reason, and LockPassedByMessage
// ends in the same kind of reason, taken from ReasonWords. ReasonWords has its own text for the
// causes the program detects itself and hands a plain system failure to SystemReason, which works
// from errno values. The two history messages need no fault. No changing state is kept, so the
// functions can be called in any order.
QString Quoted(const std::string& file) {
    return QStringLiteral("«%1»").arg(QFile::decodeName(QByteArray::fromStdString(file)));
}

// Looks up the short step key that a fault carries, such as "rename". A key without a row here
// comes back unchanged, so a new step still shows in the message, in its raw form, until it gets
// words.
QString StepName(const std::string& step) {
    struct Step {
        const char* name;
        QString words;
    };
    static const Step steps[] = {
        {"create", QStringLiteral("создание")},      {"write", QStringLiteral("запись")},
        {"flush", QStringLiteral("запись на диск")}, {"close", QStringLiteral("закрытие")},
        {"rename", QStringLiteral("замена")},        {"keep", QStringLiteral("сохранение копии")},
        {"lock", QStringLiteral("блокировка")},
    };
    for (const Step& known : steps) {
        // The left side is a std::string, so this compares the characters and not the pointers.
        if (step == known.name) {
            return known.words;
        }
    }
    return QString::fromStdString(step);
}

// System is the one case that leaves the switch and is worded from the errno value. There is no
// default label, so a compiler can warn when a Reason is added without words.
QString ReasonWords(const FileFault& fault) {
    switch (fault.Why) {
        case FileFault::Reason::NotRegularFile:
            return QStringLiteral("это не обычный файл");
        case FileFault::Reason::Unencodable:
            return QStringLiteral("в функции %1 есть знак, которого нет в кодировке Windows-1251")
                .arg(fault.Item);
        case FileFault::Reason::LockHeld:
            return QStringLiteral("его сейчас сохраняет другое окно программы");
        case FileFault::Reason::LockUnreadable:
            // LockUnreadable covers two situations, told apart by Error: FileSaveLock sets EISDIR
            // when a folder stands at the lock's place and 0 when the contents stayed unreadable.
            return fault.Error == EISDIR
                       ? QStringLiteral("на месте файла блокировки папка; удалите её")
                       : QStringLiteral(
                             "файл блокировки испорчен, его оставило не окно программы; "
                             "удалите его");
        case FileFault::Reason::LockNotRegular:
            return QStringLiteral(
                "на месте файла блокировки не обычный файл (канал, устройство или ссылка); "
                "удалите его");
        case FileFault::Reason::System:
            break;
    }
    return SystemReason(fault.Error);
}

}  // namespace

QString SystemReason(int error) {
    switch (error) {
        case EISDIR:
            return QStringLiteral("это папка");
        case ENOTDIR:
            return QStringLiteral("часть пути — не папка");
        case ENOSPC:
            return QStringLiteral("нет места на диске");
        case EDQUOT:
            return QStringLiteral("превышена дисковая квота");
        case EACCES:
            return QStringLiteral("нет доступа");
        case EPERM:
            return QStringLiteral("действие не разрешено");
        case ENOENT:
            return QStringLiteral("нет такого файла или папки");
        case EROFS:
            return QStringLiteral("диск только для чтения");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода");
        case EFBIG:
            return QStringLiteral("файл слишком большой");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинное имя");
        case ELOOP:
            return QStringLiteral("слишком много символических ссылок");
        case EEXIST:
            return QStringLiteral("файл уже есть");
        case EBUSY:
            return QStringLiteral("файл занят");
        // EMFILE is the limit of this process and ENFILE that of the whole system; the user gets
        // the same words for both.
        case EMFILE:
        case ENFILE:
            return QStringLiteral("открыто слишком много файлов");
        case ENOMEM:
            return QStringLiteral("не хватает памяти");
        case EXDEV:
            return QStringLiteral("файлы на разных дисках");
        // Keeps the number visible for a value without words above: 0 gives «ошибка системы номер
        // 0».
        default:
            return QStringLiteral("ошибка системы номер %1").arg(error);
    }
}

QString FileFaultMessage(const FileFault& fault) {
    // Whatever is neither Open nor Read is worded as a save, so a new Action needs its own branch
    // here.
    const QString verb = fault.Doing == FileFault::Action::Open ? QStringLiteral("открыть")
                         : fault.Doing == FileFault::Action::Read ? QStringLiteral("прочитать")
                                                                  : QStringLiteral("сохранить");
    // One arg call fills both places, so a "%1" inside a file name stays as it is.
    QString text = QStringLiteral("Не удалось %1 файл %2").arg(verb, Quoted(fault.File));
    // With Step "rename" and StepFile "b" this adds " (замена «b»)", and without StepFile "
    // (замена)". Without a Step the brackets are left out, even if StepFile is set.
    if (!fault.Step.empty()) {
        text += QStringLiteral(" (%1").arg(StepName(fault.Step));
        if (!fault.StepFile.empty()) {
            text += QLatin1Char(' ') + Quoted(fault.StepFile);
        }
        text += QLatin1Char(')');
    }
    return text + QStringLiteral(": ") + ReasonWords(fault);
}

// Expects the fault as FileSaveLock fills it: File is the user's file and StepFile the lock file.
QString LockPassedByMessage(const FileFault& fault) {
    return QStringLiteral("Файл %1 сохранён без блокировки %2: %3")
        .arg(Quoted(fault.File), Quoted(fault.StepFile), ReasonWords(fault));
}

// For "/d/hist" the text shows «/d/hist» in full but names the copy «hist.bak», without its
// folder.
QString HistoryTrimmedMessage(const QString& path) {
    return QStringLiteral(
               "Файл истории %1 длиннее 4 МБ (его записала прежняя версия программы): загружены "
               "его последние записи. Весь файл будет сохранён как копия «%2.bak» при первом "
               "решении.")
        .arg(Quoted(path.toStdString()), QFileInfo(path).fileName());
}

QString HistoryLongMessage() {
    return QStringLiteral(
        "Выражения длиннее 64 КБ не сохраняются в истории решений: файл истории остаётся таким, "
        "чтобы его можно было прочитать целиком.");
}

}  // namespace tsifrant
