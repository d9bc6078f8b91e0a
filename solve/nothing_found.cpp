// SPDX-License-Identifier: GPL-3.0-or-later
#include "nothing_found.h"

namespace tsifrant {

// Builds the notes for an empty answer: the kind of scan picks the wording, and a stop appends a
// second sentence, so neither base text ends in a full stop.
std::string NothingFoundNote(SolverScan kind, bool stopped) {
    std::string note =
        kind == SolverScan::Equation ? "Совпадений не найдено" : "Промежутков не найдено";
    if (stopped) {
        note += ". Расчёт остановлен";
    }
    return note;
}

std::string NoGridPointNote(bool stopped) {
    std::string note = "Точек сетки не найдено — см. «Корни»";
    if (stopped) {
        note += ". Расчёт остановлен";
    }
    return note;
}

}  // namespace tsifrant
