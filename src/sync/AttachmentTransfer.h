#pragma once

#include <QString>

// Moves one attachment's bytes to the service after its registration. The windows implement it
// with a transfer thread and the modal progress box; Upload returns when the box has closed.
// The outcome is not reported: a registered attachment counts as sent whatever happened.
class AttachmentTransfer
{
public:
    virtual ~AttachmentTransfer() = default;
    virtual void Upload(const QString& baseUrl, const QString& fullPath, qint64 size, int attachmentId) = 0;
};
