#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Runs a check of a group of fields that hold one value together (a due date and its time) when
// the keyboard focus leaves the group for another control of the window, never while the user
// types: a half-typed day ("3" of "30") is not judged alone, and no message box takes the focus
// from the keys still to come. Moving between the fields of the group, opening a calendar popup
// or switching to another window is no leaving. The spin boxes of the group stop tracking the
// keyboard, so their change signals also come only once the typing ends.
class FieldLeaveCheck : public QObject
{
    Q_OBJECT

public:
    FieldLeaveCheck(const QList<QWidget*>& fields, std::function<void()> check, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inGroup(const QWidget* widget) const;

    QList<QPointer<QWidget>> m_fields;
    std::function<void()> m_check;
};
