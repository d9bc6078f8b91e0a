// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

namespace tsifrant {

// Lets an expression or formula field hold a text of any length: a line edit otherwise cuts a
// typed or pasted text at 32 767 characters without a word, and the cut text gives another
// answer.
void AllowLongText(QLineEdit& edit);

}  // namespace tsifrant
