// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "engine_context.h"
#include "message_sink.h"
#include "plot_state.h"

class QLabel;
class QPrinter;

namespace tsifrant {

class BigGraphCanvas;

// «Большой график» (BigGraphWindow): the graph page's list in a resizable window of its own,
// drawn smoothly over a view of its own, read by a trace, exported, copied and printed. It
// opens on the page's view and keeps its size and place between runs.
class BigGraphWindow : public QWidget {
    Q_OBJECT
  public:
    // settingsFile keeps the window's size and place; showManual opens a page of the manual.
    BigGraphWindow(EngineContext& engine, const plot::PlotState& page, MessageSink& messages,
                   const QString& settingsFile, std::function<void(const QString&)> showManual,
                   QWidget* parent = nullptr);

    // Shows the window and brings it forward; the first time on the page's view.
    void Open();
    // The page's graphs changed: drawn again at once.
    void GraphsChanged();

    // Where and how large a picture is exported; nothing cancels. The window asks with the
    // save dialog (and the size of a PNG) unless another chooser is set.
    struct ExportChoice {
        QString Path;
        QSize Pixels;  // for PNG
    };
    using ExportChooser =
        std::function<std::optional<ExportChoice>(QWidget* parent, QSize defaultPixels)>;
    void SetExportChooser(ExportChooser chooser) { chooseExport_ = std::move(chooser); }

    BigGraphCanvas* Canvas() const { return canvas_; }

  public slots:
    void ShowPageView();   // «Вид по умолчанию»
    void ExportPicture();  // «Экспорт…»
    void CopyPicture();    // «Копировать рисунок»
    void PrintPicture();   // «Печать…»
    void TypeRanges();     // «Диапазоны…»

  public:
    // The picture on the printer's page, as large as fits.
    void PrintOn(QPrinter& printer);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void KeepPlace();
    void ShowReadout(const QString& text);

    EngineContext& engine_;
    const plot::PlotState& page_;
    MessageSink& messages_;
    QString settingsFile_;
    std::function<void(const QString&)> showManual_;
    ExportChooser chooseExport_;
    bool opened_ = false;
    bool placeKept_ = false;  // the size and place of the last run were restored
    BigGraphCanvas* canvas_ = nullptr;
    QLabel* readout_ = nullptr;
};

}  // namespace tsifrant
