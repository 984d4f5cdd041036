#pragma once

#include "session/TUserContactItem.h"
#include "tasks/QuickTaskRules.h"

#include <QList>
#include <QString>

class QComboBox;
class QDateEdit;
class QSpinBox;
class QTimeEdit;

// The fields the composer and the quick task share: whom the task goes to, when it is due and how
// long it should take. Both fill and preset them the same way.
struct TaskFormFields
{
    QComboBox* performer = nullptr;
    QDateEdit* dueDate = nullptr;
    QTimeEdit* dueTime = nullptr;
    QSpinBox* hours = nullptr;
    QSpinBox* minutes = nullptr;

    // Fills the performer list with the recipients, in their order, without signalling, and selects
    // the first of: keptUserId (the choice before a refill, -1 for none), the last task's performer,
    // the user's own name.
    void FillPerformers(const QList<TUserContactItem>& recipients, int keptUserId, int lastPerformerId,
                        const QString& ownName) const;
    // Selects the co-worker when the list holds them.
    void SelectPerformer(int userId) const;
    // Presets the fields to a new task's defaults.
    void Apply(const QuickTaskDefaults& defaults) const;
};
