// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_answer.h"

namespace tsifrant {

void AnswerHead::Clear() {
    text_.clear();
    left_ = 0;
}

void AnswerHead::Add(std::string_view piece) {
    // Once a piece is left out, every later one is too, so the text stays the answer's start.
    if (left_ == 0 && text_.size() + piece.size() <= limit_) {
        text_ += piece;
    } else {
        ++left_;
    }
}

std::string CutAnswerNote(SolverScan kind, std::size_t limit, std::size_t left) {
    constexpr std::size_t Megabyte = 1024 * 1024;
    const std::string size = limit % Megabyte == 0 ? std::to_string(limit / Megabyte) + " МБ"
                                                   : std::to_string(limit) + " байт";
    return "Ответ длиннее " + size + ": показано его начало; не показано " +
           (kind == SolverScan::Equation ? "точек: " : "промежутков: ") + std::to_string(left);
}

}  // namespace tsifrant
