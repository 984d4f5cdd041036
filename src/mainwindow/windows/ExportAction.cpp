/*
 * Adds two export actions next to Print Task List and writes tasks to a file the user picks,
 * either all tasks of both lists or only those the current view accepts. The save dialog's chosen
 * filter and the path go to ExportFormatOf to decide the format, and any error text from
 * WriteTaskExport is shown in a message box. Both actions follow the session's sign-in state and
 * take new captions when the window switches language.
 */
#include "mainwindow/windows/ExportAction.h"

#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskExport.h"
#include "mainwindow/TaskListQuery.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "ui/windows/MessageDlg.h"
#include "util/DayCount.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

namespace {

QString text(QStringView key)
{
    return LanguageTable::text(u"fTaskExport", key);
}

// Both lists, or only the tasks the main window's current view shows.
enum class ExportScope { BothLists, CurrentView };

void exportTasks(TdtmAppData& data, TfrmPlomoMainWindow* window, ExportScope scope)
{
    if (!data.session().IsSignedIn())
        return;
    const QString icsFilter = text(u"stICSFILTER") + QStringLiteral(" (*.ics)");
    const QString csvFilter = text(u"stCSVFILTER") + QStringLiteral(" (*.csv)");
    // Preselects the iCalendar filter; the dialog writes the filter the user ended with back into
    // selected.
    QString selected = icsFilter;
    QString path = QFileDialog::getSaveFileName(window, text(u"stCaption"), QString(),
                                                icsFilter + QStringLiteral(";;") + csvFilter, &selected);
    if (path.isEmpty())
        return;
    const ExportFormat format =
        ExportFormatOf(path, selected == csvFilter ? ExportFormat::Csv : ExportFormat::ICalendar);
    // A path without any dot gets the extension of the chosen format, e.g. "tasks" with the CSV
    // filter becomes "tasks.csv".
    if (!path.contains(QLatin1Char('.')))
        path += format == ExportFormat::Csv ? QStringLiteral(".csv") : QStringLiteral(".ics");
    const Session& session = data.session();
    // Left empty for BothLists; only CurrentView sets a filter before WriteTaskExport.
    std::function<bool(const ExportTask&)> keep;
    if (scope == ExportScope::CurrentView) {
        const TaskView view = window->currentView();
        // The current time is taken once, as a day count, so every task is judged against the same
        // moment.
        const double nowLocal = DayCount::fromDateTime(data.clock().now());
        keep = [view, nowLocal](const ExportTask& task) {
            return TaskViewAccepts(view, task.dueLocal, task.status, nowLocal);
        };
    }
    const QString error =
        WriteTaskExport(data.queries(), session.UserId(), session.GmtDelta, path, format, keep);
    if (!error.isEmpty())
        ShowMessageDlg(MessageKind::Error, session.ProductTitle, QString(),
                       text(u"stWRITEFAILED").arg(path, error));
}

} // namespace

void WireTaskExport(TdtmAppData& data, TfrmPlomoMainWindow& window)
{
    auto* exportAll = new QAction(text(u"actExport"), &window);
    exportAll->setObjectName(QStringLiteral("actExport"));
    auto* exportView = new QAction(text(u"actExportView"), &window);
    exportView->setObjectName(QStringLiteral("actExportView"));
    QAction* print = window.action(QLatin1String(ActionNames::actPrintTasklist));
    // Beside "Print Task List" in whichever menu holds it.
    const auto menus = window.findChildren<QMenu*>();
    // Only the first menu holding the print action gets the two export actions; if none holds it,
    // they are created but put in no menu.
    for (QMenu* menu : menus) {
        if (!menu->actions().contains(print))
            continue;
        const auto actions = menu->actions();
        const qsizetype at = actions.indexOf(print);
        // Inserting both before the entry after Print keeps them right after it in order; with
        // Print last, nullptr appends them at the end.
        QAction* before = at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
        menu->insertAction(before, exportAll);
        menu->insertAction(before, exportView);
        break;
    }
    TfrmPlomoMainWindow* mainWindow = &window;
    QObject::connect(exportAll, &QAction::triggered, mainWindow,
                     [&data, mainWindow] { exportTasks(data, mainWindow, ExportScope::BothLists); });
    QObject::connect(exportView, &QAction::triggered, mainWindow,
                     [&data, mainWindow] { exportTasks(data, mainWindow, ExportScope::CurrentView); });
    // Like every other task action, only while a user is signed in.
    const auto follow = [&data, exportAll, exportView] {
        const bool signedIn = data.session().IsSignedIn();
        exportAll->setEnabled(signedIn);
        exportView->setEnabled(signedIn);
    };
    follow();
    // The connection's context is exportAll, so it ends when that action is destroyed.
    QObject::connect(&data.session(), &Session::stateChanged, exportAll, follow);
    QObject::connect(mainWindow, &TfrmPlomoMainWindow::languageSwitched, exportAll, [exportAll, exportView] {
        exportAll->setText(text(u"actExport"));
        exportView->setText(text(u"actExportView"));
    });
}
