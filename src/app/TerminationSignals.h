#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM (the desktop's log-out, a service manager) and SIGINT (Ctrl+C in a terminal) as a Qt
// signal on the user-interface thread, so the program can end its session cleanly instead of
// dying mid-write. The handler only writes a byte into a socket pair; everything else runs from
// the event loop. One instance per process.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // A signal arrived (possibly before anything was connected).
    bool wasRequested() const { return m_requested; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_requested = false;
};
