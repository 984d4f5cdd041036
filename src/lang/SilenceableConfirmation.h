#pragma once

#include "lang/MessageDlgTypes.h"
#include "settings/uRegistryInfo.h"

#include <QString>

class UserQuestions;

// A confirmation that a setting can silence (CONFIRMKILLTASK, CONFIRMREJECT, CONFIRMPRINT):
// while the setting is off the answer is Ok without asking. An Ok with the do-not-show-again box
// ticked turns the setting off and saves the user's settings; a Cancel never changes it.
MessageResult ConfirmSilenceable(UserQuestions& questions, TRegistryInfo& settings,
                                 bool UserPreferences::*setting, MessageKind kind, const QString& title,
                                 const QString& subtitle, const QString& text);
