// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "file_error.h"

namespace tsifrant {

// The system's reason for a failed file call (an errno value) in Russian words.
QString SystemReason(int error);

// What went wrong with one of the user's files, in Russian: the file, the step and the reason.
QString FileFaultMessage(const FileFault& fault);

}  // namespace tsifrant
