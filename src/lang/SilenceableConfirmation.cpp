/*
 * Asks a confirmation only while the chosen preference is on, and turns the preference off and
 * saves it when the user confirms with the box ticked.
 */
#include "lang/SilenceableConfirmation.h"

#include "lang/UserQuestions.h"

MessageResult ConfirmSilenceable(UserQuestions& questions, TRegistryInfo& settings,
                                 bool UserPreferences::*setting, MessageKind kind, const QString& title,
                                 const QString& subtitle, const QString& text)
{
    // The member pointer selects which flag in the user's preferences is read and written.
    if (!(settings.user().*setting))
        return MessageResult::Ok;
    bool dontShow = false;
    const MessageResult result = questions.ConfirmWithDontShow(kind, title, subtitle, dontShow, text);
    // Only Ok counts, and settings are saved only when the flag changes.
    if (result == MessageResult::Ok && dontShow) {
        settings.user().*setting = false;
        settings.SaveUserSettings();
    }
    return result;
}
