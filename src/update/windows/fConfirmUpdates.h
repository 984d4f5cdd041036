#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TRegistryInfo;
class WindowTranslator;

// The update mode dialog (table "fConfirmUpdates"), shown once before the first update check.
// Next and the close box both end it; closing saves SHOWATSTART "2" (ask before downloading)
// while chkAlwaysNotify is ticked, else "1".
class TfrmConfirmUpdates : public QDialog
{
    Q_OBJECT

public:
    TfrmConfirmUpdates(TRegistryInfo& settings, QString productTitle, QWidget* parent = nullptr);

    void done(int result) override;
    // Shows the dialog centred over its parent window, or over the screen while that window is
    // hidden or minimised (at start-up it may sit in the tray).
    void setVisible(bool visible) override;

private:
    void languageChanged();
    void centreOnOwner();

    TRegistryInfo& m_settings;
    QString m_productTitle;
    WindowTranslator* m_translator;
    QLabel* m_message;
    QCheckBox* m_alwaysNotify;
    QPushButton* m_accept;
};
