#pragma once

#include "lang/MessageDlgTypes.h"

#include <QString>

class TfrmMyMessageDlg;

// The non-modal wait popup: the message dialog's look without buttons, on top of all windows,
// one at a time. A second ShowWaitPopup reuses the one shown.
void ShowWaitPopup(MessageKind kind, const QString& title, const QString& subtitle, int imageIndex,
                   const QString& text);
void ShowWaitPopup(MessageKind kind, const QString& title, const QString& subtitle, const QString& text);
// A notice in the popup's place that does not stop the caller: the same window with an "Ok"
// button (Enter, Space, Esc or the close box put it away). Closed by CloseWaitPopup like the popup.
void ShowNoticePopup(MessageKind kind, const QString& title, const QString& subtitle, const QString& text);
// Replaces the popup's message and lets pending events run; nothing when no popup is shown.
void SetWaitPopupText(const QString& text);
// Nothing when no popup is shown.
void CloseWaitPopup();
// The popup shown now, or nullptr.
TfrmMyMessageDlg* CurrentWaitPopup();
