#pragma once

#include <QWidget>

#include "engine_context.h"
#include "message_sink.h"

namespace tsifrant {

// The page "Графики" (TabSheet2): the plot picture, the graph list, navigation, the points
// panel and the picture export.
class GraphPage : public QWidget {
    Q_OBJECT
public:
    GraphPage(EngineContext& engine, MessageSink& messages, QWidget* parent = nullptr);

    bool IsPointsPanelVisible() const;
    // Outer window width this page wants: 1000 with the points panel, 854 without it.
    int WindowWidth() const;

public slots:
    void AddGraph();             // Button1, Action2, F2
    void DrawSelectedGraph();    // Button8, Action1, F3
    void DrawAllGraphs();        // Button9, Action3, Ctrl+A
    void DeleteSelectedGraph();  // Button7, Action4, Ctrl+D
    void DeleteAllGraphs();      // Button10, Action5, Shift+Del
    void SavePicture();          // N4, Action10, Ctrl+S
    void SetPointsPanelVisible(bool visible);  // N15 / N16

private:
    EngineContext& engine_;
    MessageSink& messages_;
};

}  // namespace tsifrant
