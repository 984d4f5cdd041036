/*
 * Adds an Export action beside "Print Task List", with captions from the fTaskExport table.
 * Triggering it asks for a file name, loads the signed-in user's tasks through the application
 * data, and writes them as iCalendar or CSV with an atomic save, showing an error message when the
 * write fails. The caption is translated again whenever the window reports a language switch.
 */
#include "mainwindow/ExportAction.h"

#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskExport.h"
#include "mainwindow/fPlomoMainWindow.h"
#include "session/dmData.h"
#include "ui/MessageDlg.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>

namespace {

QString text(QStringView key)
{
    return LanguageTable::text(u"fTaskExport", key);
}

void exportTasks(TdtmAppData& data, TfrmPlomoMainWindow* window)
{
    const QString icsFilter = text(u"stICSFILTER") + QStringLiteral(" (*.ics)");
    const QString csvFilter = text(u"stCSVFILTER") + QStringLiteral(" (*.csv)");
    QString selected = icsFilter;
    QString path = QFileDialog::getSaveFileName(window, text(u"stCaption"), QString(),
                                                icsFilter + QStringLiteral(";;") + csvFilter, &selected);
    if (path.isEmpty())
        return;
    // The typed extension wins over the filter: "t.csv" is CSV and "t.ics" is iCalendar, while a
    // bare "t" follows the selected filter.
    const bool csv = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ||
                     (!path.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive) && selected == csvFilter);
    // An extension is added only when the path has no dot anywhere, so "my.dir/t" stays as it is.
    if (!path.contains(QLatin1Char('.')))
        path += csv ? QStringLiteral(".csv") : QStringLiteral(".ics");
    const Session& session = data.session();
    const QList<ExportTask> tasks = LoadExportTasks(data.queries(), session.UserId(), session.GmtDelta);
    const QByteArray content = csv ? TasksToCsv(tasks) : TasksToICalendar(tasks);
    QSaveFile file(path);
    // A short write also counts as failure; without commit() the existing file is left untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        ShowMessageDlg(MessageKind::Error, session.ProductTitle, QString(),
                       text(u"stWRITEFAILED").arg(path, file.errorString()));
}

} // namespace

void WireTaskExport(TdtmAppData& data, TfrmPlomoMainWindow& window)
{
    auto* action = new QAction(text(u"actExport"), &window);
    action->setObjectName(QStringLiteral("actExport"));
    QAction* print = window.action(QLatin1String(ActionNames::actPrintTasklist));
    // Beside "Print Task List" in whichever menu holds it.
    const auto menus = window.findChildren<QMenu*>();
    // Placed after the print action in the first menu that holds it, or at the end when print is
    // last. When no menu holds it, the action appears in no menu.
    for (QMenu* menu : menus) {
        if (!menu->actions().contains(print))
            continue;
        const auto actions = menu->actions();
        const qsizetype at = actions.indexOf(print);
        menu->insertAction(at + 1 < actions.size() ? actions.at(at + 1) : nullptr, action);
        break;
    }
    TfrmPlomoMainWindow* mainWindow = &window;
    // data is captured by reference and must outlive the window. The window as context ends the
    // connection when the window is destroyed.
    QObject::connect(action, &QAction::triggered, mainWindow,
                     [&data, mainWindow] { exportTasks(data, mainWindow); });
    QObject::connect(mainWindow, &TfrmPlomoMainWindow::languageSwitched, action,
                     [action] { action->setText(text(u"actExport")); });
}
