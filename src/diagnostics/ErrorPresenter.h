#pragma once

#include <QString>

// How the exception manager shows an error; the program's implementation uses the message dialog
// and the wait popup (DialogErrorPresenter).
class ErrorPresenter
{
public:
    virtual ~ErrorPresenter() = default;

    virtual void CloseWaitPopup() = 0;
    // The wait popup in its warning form with an "Ok" button: a short notice that does not stop
    // the caller and stays until the user puts it away.
    virtual void ShowShortNotice(const QString& title, const QString& subtitle, const QString& text) = 0;
    // The modal message dialog in its error form.
    virtual void ShowErrorBox(const QString& title, const QString& subtitle, const QString& text) = 0;
};
