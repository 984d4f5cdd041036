#pragma once

#include "mainwindow/TaskReport.h"

#include <QDialog>

class QCheckBox;
class QPrinter;
class QPushButton;
class TdtmAppData;
class TfrmPlomoMainWindow;
class WindowTranslator;

// The print configuration dialog: which lists to print and whether with texts and notes. Ok asks
// for the printer (or a PDF file) and prints the task report there.
class TfrmPrintConfiguration : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPrintConfiguration(TdtmAppData& data, QWidget* parent = nullptr);

    QCheckBox* chkMyTasks() const { return m_chkMyTasks; }
    QCheckBox* chkTaskstoOthers() const { return m_chkOthers; }
    QCheckBox* chkIncludeNotes() const { return m_chkNotes; }
    QPushButton* btnAccept() const { return m_btnAccept; }

    TaskReportOptions options() const;
    // Prints the report of the dialog's choices on the printer as it is set up.
    void Print(QPrinter& printer) const;

private:
    void accept() override;
    void languageChanged();
    void updateActions();

    TdtmAppData& m_data;
    WindowTranslator* m_translator = nullptr;
    QCheckBox* m_chkMyTasks = nullptr;
    QCheckBox* m_chkOthers = nullptr;
    QCheckBox* m_chkNotes = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// The report's options for the signed-in user now (product title, name, local time).
TaskReportOptions CurrentReportOptions(TdtmAppData& data);
// Lays the report out on the printer: landscape Letter, the table's rows kept whole across pages;
// every page carries the header band (product, date and time of printing, "Page n", the user's
// name, the report's title, a rule) and the table's column header.
void PrintTaskReport(QPrinter& printer, const QList<TaskReportRow>& rows, const TaskReportOptions& options);

// The main window's "Print Task List" opens the dialog, modal, freed when it closes.
void WirePrintTaskList(TdtmAppData& data, TfrmPlomoMainWindow& window);
