#pragma once

#include <QString>
#include <functional>

class QRadioButton;

namespace tsifrant {

// The pair of radio buttons "Градусы" and "Радианы" that chooses the angle mode, "Градусы"
// selected at start. The expression page and the solver page each have one.
struct AngleModeChoice {
    QRadioButton* degrees = nullptr;
    QRadioButton* radians = nullptr;

    // Selects the button of mode without running the choice again: the handler that shows
    // the mode is running already.
    void Show(int mode) const;
};

// Makes the pair under the given object names, for the caller to lay out; choosing a button
// runs chosen with its mode.
AngleModeChoice NewAngleModeChoice(const QString& degreesName, const QString& radiansName,
                                   const std::function<void(int mode)>& chosen);

}  // namespace tsifrant
