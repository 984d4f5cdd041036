#pragma once

#include <QObject>

// The notifications of a transfer worker to its progress box (window messages 11025 to 11029).
// The worker emits them from its own thread; the box connects with queued connections, so no
// worker ever calls into a window.
class TransferNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void progressTotal(int parts);     // 11025: the bar's total; parts done start at 0
    void progressStep(int partsDone);  // 11027
    void progressDone();               // 11026: the box shows 100 % and closes with Ok
    void progressError(int errorCode); // 11028
    void progressCancelled();          // 11029: the worker stopped after the cancel operation
};
