// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <type_traits>

#include "control_naming.h"
#include "shown_lines_list.h"

namespace tsifrant {

// A group box holding a list or memo that its caption names too. The list, made here under
// listName, fills the group; what the caller adds to the group's layout goes below it.
template <typename List>
QGroupBox* NewListGroup(const QString& groupName, const QString& caption, const QString& listName,
                        List*& list) {
    auto* group = Named(new QGroupBox(caption), groupName, caption);
    if constexpr (std::is_same_v<List, QListWidget>) {
        list = Named(new ShownLinesList, listName, caption);
    } else {
        list = Named(new List, listName, caption);
    }
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    return group;
}

// A memo that shows lines whole: each on one line, under a scroll bar that is always there.
inline void ShowWholeLines(QPlainTextEdit& memo) {
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
}

}  // namespace tsifrant
