// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace tsifrant {

// A picture of the program's own, drawn from its SVG in the resources at whatever size the
// button asks for.
inline QIcon PictureIcon(const QString& name) {
    return QIcon(QStringLiteral(":/pictures/%1.svg").arg(name));
}

}  // namespace tsifrant
