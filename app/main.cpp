#include <QApplication>
#include <QIcon>

#include "main_window.h"
#include "message_box_sink.h"
#include "shell_open.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tsifrant"));
    QApplication::setApplicationDisplayName(QStringLiteral("Программа Цифрант"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tsifrant.png")));

    tsifrant::MessageBoxSink messages;
    tsifrant::TForm1 window(messages, tsifrant::ShellOpen);
    window.show();
    return application.exec();
}
