#pragma once

#include "lang/UserQuestions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Answers the update check's questions like a user and remembers what was asked.
class RecordingQuestions : public UserQuestions
{
public:
    QList<MessageResult> answers;             // consumed first to last; Cancel when none is left
    QList<QPair<MessageKind, QString>> asked; // kind and text of every message

    MessageResult ShowMessageDlg(MessageKind kind, const QString&, const QString&,
                                 const QString& text) override
    {
        asked.append({kind, text});
        return answers.isEmpty() ? MessageResult::Cancel : answers.takeFirst();
    }
    MessageResult ConfirmWithDontShow(MessageKind kind, const QString& title, const QString& subtitle, bool&,
                                      const QString& text) override
    {
        return ShowMessageDlg(kind, title, subtitle, text);
    }
    MessageResult AskWithDontShow(MessageKind kind, const QString& title, const QString& subtitle,
                                  MessageButtons, bool&, const QString& text) override
    {
        return ShowMessageDlg(kind, title, subtitle, text);
    }
    MessageResult ConfirmWithBlock(MessageKind kind, const QString& title, const QString& subtitle, bool&,
                                   const QString& text) override
    {
        return ShowMessageDlg(kind, title, subtitle, text);
    }
};

// What the update check started instead of a real updater.
struct LaunchRecord
{
    QString program;
    QStringList arguments;
    int launches = 0;
    int quits = 0;
};
