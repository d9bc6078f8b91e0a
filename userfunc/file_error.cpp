// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <cerrno>
#include <system_error>

namespace tsifrant {

namespace {

// Builds the one-line English text of a FileFault from left to right: the failed action, the
// quoted file, the step in brackets if there is one, then the reason. FileError calls Describe in
// its constructor, so what() is fixed when the exception is made.
std::string Quoted(const std::string& file) {
    return "\"" + file + "\"";
}

std::string ReasonText(const FileFault& fault) {
    switch (fault.Why) {
        case FileFault::Reason::NotRegularFile:
            return "Not a regular file";
        case FileFault::Reason::Unencodable:
            // Item counts from 1: TableRecords sets it to i + 1, so the entry at index 4 is
            // reported as function 5.
            return "function " + std::to_string(fault.Item) +
                   " holds a character with no Windows-1251 form";
        case FileFault::Reason::LockHeld:
            return "another window is saving it";
        case FileFault::Reason::LockUnreadable:
            return "the lock file is no other window's";
        case FileFault::Reason::LockNotRegular:
            return "the lock file is no regular file";
        // Only this reason uses Error: it leaves the switch for the errno text below.
        case FileFault::Reason::System:
            break;
    }
    return std::generic_category().message(fault.Error);
}

}  // namespace

std::string Describe(const FileFault& fault) {
    const char* verb = fault.Doing == FileFault::Action::Open   ? "Cannot open file "
                       : fault.Doing == FileFault::Action::Read ? "Cannot read file "
                                                                : "Cannot save file ";
    std::string text = verb + Quoted(fault.File);
    if (!fault.Step.empty()) {
        text +=
            " (" + fault.Step + (fault.StepFile.empty() ? "" : " " + Quoted(fault.StepFile)) + ")";
    }
    return text + ": " + ReasonText(fault);
}

}  // namespace tsifrant
