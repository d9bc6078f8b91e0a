/*
 * Builds a pair of radio buttons that reports the user's choice as a mode constant, and lets the
 * program select a button while that button's signals are blocked.
 */
#include "angle_mode_choice.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "control_naming.h"
#include "engine_context.h"
#include "radio_choice.h"

namespace tsifrant {

void AngleModeChoice::Show(int mode) const {
    // Any value other than Radians selects degrees.
    QRadioButton* shown = mode == Radians ? radians : degrees;
    const QSignalBlocker quiet(shown);
    shown->setChecked(true);
}

AngleModeChoice NewAngleModeChoice(const QString& degreesName, const QString& radiansName,
                                   const std::function<void(int mode)>& chosen) {
    const QString degrees = QStringLiteral("Градусы");
    const QString radians = QStringLiteral("Радианы");
    const AngleModeChoice choice{Named(new QRadioButton(degrees), degreesName, degrees),
                                 Named(new QRadioButton(radians), radiansName, radians)};
    // Checked before the handlers are attached, so the starting selection reports no choice.
    choice.degrees->setChecked(true);
    OnChecked(choice.degrees, [chosen] { chosen(Degrees); });
    OnChecked(choice.radians, [chosen] { chosen(Radians); });
    return choice;
}

}  // namespace tsifrant
