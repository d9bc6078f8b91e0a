#pragma once

#include <QAbstractButton>
#include <utility>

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

}  // namespace tsifrant
