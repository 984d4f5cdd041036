#pragma once

#include <QObject>

class SessionController;
class TdtmAppData;
class TfrmPlomoMainWindow;

// The main window's "Options", help and "About" actions: the options dialog (and its proxy page
// alone for the start-up sequence), F1 at the page of the window that has focus, "Help Topics",
// "What Is This Program?" and "About".
class OptionsHelpActions : public QObject
{
    Q_OBJECT

public:
    OptionsHelpActions(TdtmAppData& data, TfrmPlomoMainWindow& window, SessionController& controller,
                       QObject* owner);

    // The whole dialog; after "&Ok" the session's settings (hints, timer) are applied again.
    bool ShowOptions();
    // Only the proxy page; true after "&Ok".
    bool ShowConnectionOptions();
    // The help page of the active window (the main window's when none of ours is active).
    void OpenContextHelp();

protected:
    // F1 in a window of the program that has no help key of its own opens that window's page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdtmAppData& m_data;
    TfrmPlomoMainWindow& m_window;
    SessionController& m_controller;
};
