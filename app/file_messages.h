// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "file_error.h"

namespace tsifrant {

// The system's reason for a failed file call (an errno value) in Russian words.
QString SystemReason(int error);

// What went wrong with one of the user's files, in Russian: the file, the step and the reason.
QString FileFaultMessage(const FileFault& fault);

// The file was saved without its lock, for the fault's reason.
QString LockPassedByMessage(const FileFault& fault);

// The history file at the path was longer than the window reads: its newest entries were read.
QString HistoryTrimmedMessage(const QString& path);
// An expression too long for the history file was left out of it.
QString HistoryLongMessage();

}  // namespace tsifrant
