#pragma once

#include <QString>

// Opens a help page by name ("reply.html") from the active language's help folder next to the
// program ("help/<en|es|de>/"), or the English one; nothing happens when the page is not there.
void OpenHelpPage(const QString& page);
