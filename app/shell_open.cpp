#include "shell_open.h"

#include <QDesktopServices>

namespace tsifrant {

void ShellOpen(const QUrl& target) {
    QDesktopServices::openUrl(target);
}

}  // namespace tsifrant
