/*
 * Connects the two menu actions to modal recurrence windows. Each trigger builds a fresh dialog on
 * the stack, and that dialog is destroyed when exec returns. window is the context of each
 * connection, so Qt drops the connections when window is destroyed.
 */
#include "recurrence/windows/RecurrenceWindows.h"

#include "recurrence/windows/fRecurrencesManager.h"
#include "recurrence/windows/fRecurrentTask.h"

#include <QAction>

void WireRecurrenceActions(TdtmAppData& data, QWidget* window, QAction* newRecurrentTask,
                           QAction* manageRecurrences)
{
    QObject::connect(newRecurrentTask, &QAction::triggered, window, [&data, window] {
        TfrmRecurrentTask editor(data, window);
        editor.OpenForNew();
        editor.exec();
    });
    QObject::connect(manageRecurrences, &QAction::triggered, window, [&data, window] {
        TfrmRecurrencesManager manager(data, window);
        manager.exec();
    });
}
