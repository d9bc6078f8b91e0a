// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_palette.h"

#include <QWidget>
#include <utility>

namespace tsifrant {

// Builds a fixed light palette from literal colours and derives the coloured-text variants from
// it. One table fills every colour group, then a second overwrites some roles of the disabled
// group. The overload taking a text colour starts from that result and touches the active and
// inactive groups only, so disabled text keeps its grey. The widget helper applies the same split
// to a palette the widget already has.
QPalette DesignedPalette() {
    // A light grey window, white fields and black text, written out in full: a palette taken
    // from the style would follow the desktop's theme.
    const QColor window(239, 239, 239);
    // The edge shades are divided down from the window grey: 239 / 1.5 gives about 159 here, 239 /
    // 1.3 about 184 for mid, and 159 / 1.35 about 118 for shadow.
    const QColor dark = window.darker(150);
    const QColor mid = window.darker(130);
    const QColor shadow = dark.darker(135);
    const QColor highlight(48, 140, 198);
    QColor placeholder(Qt::black);
    placeholder.setAlpha(128);
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, window},
        {QPalette::WindowText, Qt::black},
        {QPalette::Base, Qt::white},
        {QPalette::AlternateBase, QColor(247, 247, 247)},
        {QPalette::Text, Qt::black},
        {QPalette::PlaceholderText, placeholder},
        {QPalette::Button, window},
        {QPalette::ButtonText, Qt::black},
        {QPalette::BrightText, Qt::white},
        {QPalette::Light, window.lighter(150)},
        {QPalette::Midlight, mid.lighter(110)},
        {QPalette::Mid, mid},
        {QPalette::Dark, dark},
        {QPalette::Shadow, shadow},
        {QPalette::Highlight, highlight},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, Qt::blue},
        {QPalette::LinkVisited, Qt::magenta},
        {QPalette::ToolTipBase, QColor(255, 255, 220)},
        {QPalette::ToolTipText, Qt::black},
    };
    // Without a group argument, setColor writes the active, inactive and disabled groups alike, so
    // this loop must run before the disabled overrides or it would erase them.
    for (const auto& [role, colour] : roles) {
        palette.setColor(role, colour);
    }
    const std::pair<QPalette::ColorRole, QColor> disabled[] = {
        {QPalette::WindowText, QColor(190, 190, 190)},
        {QPalette::Text, QColor(190, 190, 190)},
        {QPalette::ButtonText, QColor(190, 190, 190)},
        {QPalette::Base, window},
        {QPalette::Dark, QColor(209, 209, 209).darker(110)},
        {QPalette::Shadow, shadow.lighter(150)},
        {QPalette::Highlight, QColor(145, 145, 145)},
    };
    for (const auto& [role, colour] : disabled) {
        palette.setColor(QPalette::Disabled, role, colour);
    }
    return palette;
}

QPalette DesignedPalette(const QColor& text) {
    QPalette palette = DesignedPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, text);
        }
    }
    return palette;
}

// Works on a copy of the widget's palette, which takes effect only through setPalette; the
// disabled group is left as it stood.
void SetEnabledColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget.setPalette(palette);
}

}  // namespace tsifrant
