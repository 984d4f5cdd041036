/*
 * Implements every SessionWindow override by appending a fixed tag to `calls`, so a test can read
 * the session's requests in order. A few overrides also return a set answer (minimised,
 * connectionOptionsAccepted) or keep an argument (lastSyncIntervalMs).
 */
#pragma once

#include "app/SessionWindow.h"

#include <QString>
#include <QStringList>
#include <optional>

class TdtmAppData;

// The main window as a record of what the session asked of it. The sign-in dialog is the real
// TfrmPassword, filled and accepted in place of a user from the queued answers (no answer left,
// or nullopt: Cancel).
class RecordingSessionWindow : public SessionWindow
{
public:
    // One queued answer to the sign-in dialog; remember sets its automatic-login box.
    struct Login
    {
        QString email;
        QString password;
        bool remember = false;
    };

    explicit RecordingSessionWindow(TdtmAppData& data) : m_data(data) {}

    // Each RunSignInDialog takes one answer from the front; an empty list or a nullopt entry makes
    // that call return false.
    QList<std::optional<Login>> dialogAnswers;
    bool connectionOptionsAccepted = false;
    QStringList calls;
    // What each dialog showed when it opened: "<e-mail>|<password>|<box ticked>".
    QStringList dialogShown;
    int lastSyncIntervalMs = 0;

    // Counts exact matches only, so entries with a suffix, such as "popup:..." or "newTask:...",
    // need the whole string.
    int count(const QString& call) const { return calls.count(call); }

    bool IsMinimised() const override { return minimised; }
    void ShowWaitPopup(const QString&, const QString& subtitle, const QString& text) override
    {
        // The title is dropped, so an entry reads "popup:<subtitle>|<text>".
        calls << QStringLiteral("popup:") + subtitle + QLatin1Char('|') + text;
    }
    void CloseWaitPopup() override {}
    bool RunSignInDialog(QString& email, QString& password) override;
    bool RunConnectionOptions() override
    {
        calls << QStringLiteral("options");
        return connectionOptionsAccepted;
    }
    bool RunIntroductionWizard() override
    {
        calls << QStringLiteral("wizard");
        // The introduction wizard is always declined.
        return false;
    }
    void ResetTaskListSorts() override { calls << QStringLiteral("resetSorts"); }
    void RefreshTaskLists() override { calls << QStringLiteral("refresh"); }
    void RestorePanels() override { calls << QStringLiteral("panels"); }
    // Only the sync interval is kept; the other three arguments are ignored.
    void ApplySessionView(int syncIntervalMs, int, int, bool) override
    {
        lastSyncIntervalMs = syncIntervalMs;
        calls << QStringLiteral("applySettings");
    }
    void ClearSessionView() override { calls << QStringLiteral("clear"); }
    void CloseTaskWindows() override { calls << QStringLiteral("closeTaskWindows"); }
    void Synchronize() override { calls << QStringLiteral("synchronize"); }
    void RunSyncCycle() override { calls << QStringLiteral("cycle"); }
    void OpenNewTaskWithAttachment(const QString& path) override
    {
        calls << QStringLiteral("newTask:") + path;
    }
    void OfferWhatsNew() override { calls << QStringLiteral("whatsNew"); }
    void RunSurvey() override { calls << QStringLiteral("survey"); }
    void RestorePlacement() override { calls << QStringLiteral("restorePlacement"); }
    void SavePlacement() override { calls << QStringLiteral("savePlacement"); }
    void CloseHelpWindows() override {}
    void HideTrayIcon() override { calls << QStringLiteral("hideTray"); }
    void BringToFront() override { calls << QStringLiteral("front"); }
    void ProcessEvents() override {}
    void Terminate() override { calls << QStringLiteral("terminate"); }

    bool minimised = false;

private:
    // Held by reference for building the sign-in dialog, so the data must outlive this object.
    TdtmAppData& m_data;
};
