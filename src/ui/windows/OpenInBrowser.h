#pragma once

class QUrl;

// Opens a page in the desktop's browser. When no browser can be started the user is told so in
// the message dialog (and the log says which page), instead of nothing happening. True when a
// browser took the page.
bool OpenInBrowser(const QUrl& page);
