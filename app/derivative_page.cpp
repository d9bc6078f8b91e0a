#include "derivative_page.h"

namespace tsifrant {

DerivativePage::DerivativePage(EngineContext& engine, MessageSink& messages, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages) {}

}  // namespace tsifrant
