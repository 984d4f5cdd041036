#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class TdtmAppData;
class TfrmRefusedRows;

// The status bar's notice of changes that the service refused: a link with their number, shown
// while there are any, that opens the window of refused changes. Whatever that window released
// is sent by a synchronisation when it closes.
class RefusedRowsNotice : public QObject
{
    Q_OBJECT

public:
    // notice is the window's pnlRefused; synchronize is its actSynchronize.
    RefusedRowsNotice(TdtmAppData& data, QLabel* notice, QAction* synchronize, QObject* parent = nullptr);

    // Counts the signed-in user's refused changes again.
    void Refresh();
    // Opens the window of refused changes (modeless; one at a time).
    TfrmRefusedRows* ShowRefusedRows();
    int count() const { return m_count; }

signals:
    // Changes were discarded or released from the window.
    void rowsChanged();

private:
    TdtmAppData& m_data;
    QPointer<QLabel> m_notice;
    QPointer<QAction> m_synchronize;
    QPointer<TfrmRefusedRows> m_window;
    int m_count = 0;
};
