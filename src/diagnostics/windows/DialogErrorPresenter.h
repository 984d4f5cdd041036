#pragma once

#include "diagnostics/ErrorPresenter.h"

// The exception manager's notices through the program's wait popup and message dialog.
class DialogErrorPresenter : public ErrorPresenter
{
public:
    void CloseWaitPopup() override;
    void ShowShortNotice(const QString& title, const QString& subtitle, const QString& text) override;
    void ShowErrorBox(const QString& title, const QString& subtitle, const QString& text) override;
};
