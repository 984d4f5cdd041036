#pragma once

#include "session/RefusedRows.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class WindowTranslator;

// The changes that the service refused, with its reasons. For the selected change the user either
// discards it or sends it again, after editing its text where it has one (a new task's title, a
// result, a note). Every choice is written to the mirror at once; the next cycle sends what was
// released.
class TfrmRefusedRows : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmRefusedRows(RefusedRows rows, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QPlainTextEdit* editor() const { return m_text; }

    void Reload();
    void DiscardSelected();
    void SendSelectedAgain();

signals:
    // A change was discarded or released: the task lists and the notice are out of date.
    void rowsChanged();

private:
    void languageChanged();
    void selectionChanged();
    const RefusedRows::Refusal* selected() const;

    RefusedRows m_rows;
    QList<RefusedRows::Refusal> m_refusals;
    WindowTranslator* m_translator = nullptr;
    QLabel* m_lblIntro = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_lblText = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_btnDiscard = nullptr;
    QPushButton* m_btnSendAgain = nullptr;
    QPushButton* m_btnClose = nullptr;
};
