#include "graph_page.h"

namespace tsifrant {

GraphPage::GraphPage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {}

bool GraphPage::IsPointsPanelVisible() const { return false; }
int GraphPage::WindowWidth() const { return 854; }
void GraphPage::AddGraph() {}
void GraphPage::DrawSelectedGraph() {}
void GraphPage::DrawAllGraphs() {}
void GraphPage::DeleteSelectedGraph() {}
void GraphPage::DeleteAllGraphs() {}
void GraphPage::SavePicture() {}
void GraphPage::SetPointsPanelVisible(bool) {}

}  // namespace tsifrant
