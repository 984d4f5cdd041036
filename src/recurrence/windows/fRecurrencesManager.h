#pragma once

#include "recurrence/RecurrenceRows.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class TdtmAppData;
class WindowTranslator;

// The signed-in user's active recurrences with their next task date; new, edit and delete. Every
// change is written to the mirror at once and travels with the next synchronisation.
class TfrmRecurrencesManager : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRecurrencesManager(TdtmAppData& data, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_lvTasks; }

    void Reload();
    // New and Edit open the editor modally, then reload the list.
    void New();
    void EditSelected();
    void DeleteSelected();

private:
    void languageChanged();
    void updateActions();
    void runEditor(qint64 localId);
    qint64 selectedId() const;

    TdtmAppData& m_data;
    RecurrenceRows m_rows;
    QList<RecurrenceRecord> m_records;
    WindowTranslator* m_translator = nullptr;
    QLabel* m_lblHeader = nullptr;
    QTreeWidget* m_lvTasks = nullptr;
    QAction* m_actNew = nullptr;
    QAction* m_actEdit = nullptr;
    QAction* m_actDelete = nullptr;
    QPushButton* m_btnClose = nullptr;
};
