#pragma once

#include "sync/AttachmentTransfer.h"

#include <QPointer>
#include <QWidget>

// Follows a transfer in the modal progress box: caption and heading say whether the file is sent
// or received, the message names the file, the bar follows the bytes, and Cancel stops the thread.
// The box closes by itself when the transfer is done; an error or a cancel stays until the user
// presses the button.
class AttachmentProgressBox : public TransferFollower
{
public:
    explicit AttachmentProgressBox(QWidget* parent = nullptr) : m_parent(parent) {}

    void Follow(TAttachmentTransferThread& thread, Direction direction, const QString& fileName) override;

private:
    QPointer<QWidget> m_parent;
};
