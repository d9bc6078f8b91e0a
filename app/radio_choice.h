// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <functional>
#include <utility>

#include "control_naming.h"
#include "engine_context.h"

namespace tsifrant {

// Runs handler each time the radio button becomes checked, however that happens: a click,
// the arrow keys, an action of assistive technology, or the program itself. A click on the
// button that is checked already changes nothing and runs nothing.
template <typename Handler>
void OnChecked(QAbstractButton* radio, Handler&& handler) {
    QObject::connect(radio, &QAbstractButton::toggled, radio,
                     [run = std::forward<Handler>(handler)](bool checked) {
                         if (checked) {
                             run();
                         }
                     });
}

// The pair of radio buttons "Градусы" and "Радианы" that chooses the angle mode, "Градусы"
// selected at start. The expression page and the solver page each lay out one.
struct AngleModeChoice {
    QRadioButton* degrees = nullptr;
    QRadioButton* radians = nullptr;

    // Selects the button of mode without running the choice again: the handler that shows
    // the mode is running already.
    void Show(AngleUnit mode) const {
        QRadioButton* shown = mode == Radians ? radians : degrees;
        const QSignalBlocker quiet(shown);
        shown->setChecked(true);
    }
};

// Makes the pair under the given object names; choosing a button runs chosen with its mode.
inline AngleModeChoice NewAngleModeChoice(const QString& degreesName, const QString& radiansName,
                                          const std::function<void(AngleUnit mode)>& chosen) {
    const AngleModeChoice choice{NewControl<QRadioButton>(degreesName, QStringLiteral("Градусы")),
                                 NewControl<QRadioButton>(radiansName, QStringLiteral("Радианы"))};
    choice.degrees->setChecked(true);
    OnChecked(choice.degrees, [chosen] { chosen(Degrees); });
    OnChecked(choice.radians, [chosen] { chosen(Radians); });
    return choice;
}

}  // namespace tsifrant
