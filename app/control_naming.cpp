#include "control_naming.h"

#include <QWidget>

namespace tsifrant {

void NameControl(QWidget& control, const QString& name, const QString& caption,
                 const QString& hint) {
    control.setObjectName(name);
    control.setAccessibleName(caption);
    if (!hint.isEmpty()) {
        control.setToolTip(hint);
        control.setAccessibleDescription(hint);
    }
}

}  // namespace tsifrant
