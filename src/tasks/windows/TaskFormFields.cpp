/*
 * Fills and presets the task-form widgets the composer and the quick task share. Every method
 * works through the widget pointers the struct holds, so those must be set before any call.
 */
#include "tasks/windows/TaskFormFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

void TaskFormFields::FillPerformers(const QList<TUserContactItem>& recipients, int keptUserId,
                                    int lastPerformerId, const QString& ownName) const
{
    // Signals stay blocked for the whole refill, so listeners see neither the cleared list nor the
    // intermediate selections.
    const QSignalBlocker block(performer);
    performer->clear();
    for (const TUserContactItem& coworker : recipients)
        performer->addItem(coworker.firstName + QLatin1Char(' ') + coworker.lastName, coworker.userId);
    int index = keptUserId >= 0 ? performer->findData(keptUserId) : -1;
    if (index < 0)
        index = performer->findData(lastPerformerId);
    if (index < 0)
        index = performer->findText(ownName);
    // When no candidate matches, the index stays -1 and the combo shows no selection.
    performer->setCurrentIndex(index);
}

void TaskFormFields::SelectPerformer(int userId) const
{
    const int index = performer->findData(userId);
    if (index >= 0)
        performer->setCurrentIndex(index);
}

void TaskFormFields::Apply(const QuickTaskDefaults& defaults) const
{
    // Apply goes through SelectPerformer, so an unknown performerId keeps the current choice while
    // the date, time and estimate are still set.
    SelectPerformer(defaults.performerId);
    dueDate->setDate(defaults.dueDate);
    dueTime->setTime(defaults.dueTime);
    hours->setValue(defaults.hours);
    minutes->setValue(defaults.minutes);
}
