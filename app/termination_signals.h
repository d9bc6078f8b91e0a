// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace tsifrant {

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) reach the event loop as
// Received, so the window can close as the user would close it and save first. A second
// signal before the first has been handled ends the program at once.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void Received(int signalNumber);

  private:
    void Read();

    int readEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tsifrant
