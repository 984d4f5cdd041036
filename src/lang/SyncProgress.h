#pragma once

#include <QString>

// The wait popup as the synchronisation sees it: a text line that the steps set while they work.
// The window that shows the popup implements it; window messages run while the next request waits.
class SyncProgress
{
public:
    virtual ~SyncProgress() = default;
    virtual void SetWaitPopupText(const QString& text) = 0;
};
