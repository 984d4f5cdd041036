#pragma once

#include "tasks/TaskRules.h"

#include <QLocale>
#include <QString>

// What the task window's two action buttons do for the status it loaded.
enum class TaskMove {
    None,
    SaveAndClose, // "Acknowledge", or "Close" of a killed task: the note only
    Complete,
    RequestMoreTime,
    GrantTime,
    AcceptProposal,
    Redefine,
    CloseTask,
    RejectCompletion,
};

struct TaskButton
{
    TaskMove move = TaskMove::None;
    QString captionKey; // key of the task window's table ("stCOMPLETE")
    bool enabled = false;
};

struct TaskButtons
{
    TaskButton positive;
    TaskButton negative;
};

namespace TaskWindowRules {

// The buttons for the task as it was loaded (before the read marking) and the signed-in user.
TaskButtons Buttons(const TaskFacts& task, int me);

// The key of the window's heading for a status ("stOPENTSK"); empty keeps the design heading.
QString HeadingKey(int status);

// The key of the result kind's name in the task window ("stEXRES_INTEGER"); RESULTCONTROL 0..4.
QString ResultKindKey(int resultControl);

// Result kinds as RESULTCONTROL numbers them.
enum ResultKind { NoResult = 0, IntegerResult = 1, DecimalResult = 2, TextResult = 3, FileResult = 4 };

// Why a typed result cannot be taken, as a key of the result dialog's table with the value in
// place of %1 (and the locale's example in place of %2); empty when it can. Whole numbers take an
// optional minus and at most 10 characters; decimals are read in the given locale; a file must
// exist and be a file.
QString ResultError(int resultControl, const QString& value, const QLocale& locale);

// The value stored in RESULTVALUE: the file's own name for a file result, the text as typed else.
QString StoredResult(int resultControl, const QString& value);

} // namespace TaskWindowRules
