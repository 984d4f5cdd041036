#include "sync/windows/AttachmentProgressBox.h"

#include "lang/LanguageTable.h"
#include "sync/TAttachmentTransferThread.h"
#include "ui/windows/MessageDlg.h"

void AttachmentProgressBox::Follow(TAttachmentTransferThread& thread, Direction direction,
                                   const QString& fileName)
{
    const bool upload = direction == Direction::Upload;
    const QString title = upload ? LanguageTable::text(u"dtmAppData", u"stMGS_SENDUNGFILE")
                                 : LanguageTable::text(u"fEditTask", u"stRCVNGATCH");
    const QString heading = upload ? LanguageTable::text(u"dtmAppData", u"stMSG_UPDATINGFILE")
                                   : LanguageTable::text(u"fEditTask", u"stDWNLDNGFILE");
    ShowProgressDlg(
        title, heading, fileName, thread.notifier(), [&thread] { thread.start(); },
        [&thread] { thread.Stop(); }, m_parent);
    // The box closes on the thread's last notice, so the thread is ending; a box closed any other
    // way must not leave it running.
    if (!thread.isFinished())
        thread.Stop();
    thread.wait();
}
