#pragma once

class QAction;
class QWidget;
class TdtmAppData;

// "New Recurrent Task" opens the recurrence editor for a new recurrence, "Manage Recurrences" the
// recurrences manager, both modal over the window.
void WireRecurrenceActions(TdtmAppData& data, QWidget* window, QAction* newRecurrentTask,
                           QAction* manageRecurrences);
