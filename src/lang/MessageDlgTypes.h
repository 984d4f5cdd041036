#pragma once

#include <QString>

// The kinds of the message dialog; the numbers are those callers and the pictures use.
enum class MessageKind : int { Information = 0, Confirmation = 1, Error = 2, Warning = 3, Progress = 4 };

// What a modal message dialog returns; closing it without a button gives Cancel.
enum class MessageResult : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The button choice of AskWithDontShow.
enum class MessageButtons : int { YesNo = 0, OkCancel = 1, OkOnly = 2 };

// The image index that selects the dialog's default picture.
inline constexpr int DefaultMessageImage = -1;

// What a dialog showed (or would have shown, when a test answered it).
struct ShownMessage
{
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString heading; // the subtitle as shown: the caller's, or the kind's default
    QString text;
    QString checkBoxCaption; // empty when the dialog had no check box
};
