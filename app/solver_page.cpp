#include "solver_page.h"

namespace tsifrant {

SolverPage::SolverPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {}

bool SolverPage::IsScanning() const { return false; }
void SolverPage::ShowAngleMode(int) {}
void SolverPage::SolveEquation() {}
void SolverPage::SolveInequality() {}
void SolverPage::RequestStop() {}

}  // namespace tsifrant
