/*
 * A group box listing a task's attachments as icons, which adds files from a dialog, a drop, or
 * the Insert key or a double click on empty space. m_entries holds the state; each change rebuilds
 * the list items from it, refreshes the caption and emits entriesChanged. loadTask replaces the
 * entries with the stored rows. Files added afterwards are marked new, and only new entries can be
 * removed. Opening an entry starts the file through m_opener when it is on disk; otherwise it is
 * downloaded through the TaskSending cycle, and the rows are reloaded afterwards.
 */
#include "tasks/windows/AttachmentListBox.h"

#include "session/dmData.h"
#include "store/TADOQueryPool.h"
#include "tasks/TaskSending.h"
#include "ui/windows/MessageDlg.h"
#include "util/Errors.h"
#include "util/SafeFileName.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The confirmation box answers Ok (or Yes, where it shows Yes and No).
bool isYes(MessageResult answer)
{
    return answer == MessageResult::Ok || answer == MessageResult::Yes;
}

QStringList localFilesOf(const QMimeData* mime)
{
    // A null mime or one without URLs gives an empty list; URLs that are not local files are left
    // out.
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

} // namespace

AttachmentListBox::AttachmentListBox(TdtmAppData& data, TaskSending* cycle, Kind kind, QString windowTable,
                                     QWidget* parent)
    : QGroupBox(parent), m_data(data), m_cycle(cycle), m_kind(kind), m_table(std::move(windowTable))
{
    setObjectName(QStringLiteral("gpAttachments"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvAttachments"));
    // Icon mode with static movement keeps the items in place; the list only accepts drops, never
    // starts a drag.
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setAcceptDrops(true);
    // Drops have to be accepted on both the list and its viewport, because the drag events reach
    // the viewport.
    m_list->viewport()->setAcceptDrops(true);
    m_list->setDragDropMode(QAbstractItemView::DropOnly);
    // Both are filtered: key presses arrive at the list, while double clicks and drops arrive at
    // its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);

    // Files are opened through m_opener, which by default hands the URL to the desktop's handler.
    m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Sets the caption for the empty list at construction.
    updateCaption();
}

bool AttachmentListBox::attach(const QString& path)
{
    // Nothing is checked or asked while attaching is off.
    if (!m_attachEnabled)
        return false;
    // Any EPlomoError from the checks leaves attach at once without adding an entry; attachAll
    // turns it into an error box.
    TAttachmentFile file = AttachmentChecks::CheckFile(path, listedBytesForFreeSpace(),
                                                       m_data.session().AttachmentFreeSpace, m_table);
    // The task window may keep its group hidden while the task has no attachment.
    if (m_kind == Kind::TaskWindow)
        show();
    QStringList captions;
    for (const AttachmentEntry& entry : std::as_const(m_entries))
        captions.append(entry.caption);
    if (AttachmentChecks::CaptionTaken(file.fileName, captions)) {
        // The task window's box has a warning heading; the other kind's box has a single space as
        // its heading.
        const QString heading =
            m_kind == Kind::TaskWindow ? AttachmentChecks::text(m_table, u"stWARNING") : QStringLiteral(" ");
        const MessageResult answer =
            ShowMessageDlg(MessageKind::Confirmation, AttachmentChecks::text(m_table, u"stATTACHMENTTITLE"),
                           heading, AttachmentChecks::text(m_table, u"stFILEEXISTS"));
        // Refusing the duplicate leaves the list and m_changed as they were.
        if (!isYes(answer))
            return false;
    }
    AttachmentEntry entry;
    entry.caption = AttachmentChecks::CaptionFor(file.fileName, captions);
    entry.fullPath = file.fullPath;
    entry.size = file.size;
    // New entries are the ones newFilePaths returns to be sent, and the only ones removeSelected
    // will take out.
    entry.isNew = true;
    entry.file = std::move(file);
    m_entries.append(entry);
    // m_changed feeds the group caption through rebuild.
    m_changed = true;
    rebuild();
    emit entriesChanged();
    return true;
}

void AttachmentListBox::chooseFiles()
{
    if (!m_attachEnabled)
        return;
    // The file dialog opens in the home folder; cancelling gives an empty list, which attaches
    // nothing.
    attachAll(QFileDialog::getOpenFileNames(window(), AttachmentChecks::text(m_table, u"stATTACHMENTTITLE"),
                                            QDir::homePath()));
}

void AttachmentListBox::attachAll(const QStringList& paths)
{
    try {
        // An exception stops the remaining paths, while the files attached before it stay in the
        // list.
        for (const QString& path : paths)
            attach(path);
    } catch (const EPlomoError& e) {
        showError(e.message());
    }
}

QStringList AttachmentListBox::droppedFiles(const QMimeData* mime)
{
    return localFilesOf(mime);
}

void AttachmentListBox::loadTask(int localTaskId)
{
    // Any new entries not yet stored are discarded along with the old list.
    m_localTaskId = localTaskId;
    m_entries.clear();
    const int me = m_data.session().UserId();
    // taskId stays 0 when the row is missing or not deposited; the TASKID <> 0 condition then
    // keeps only the rows matched by LOCALTASKID.
    qint64 taskId = 0;
    {
        // Kept in its own scope so this query ends before the attachments query is acquired.
        PooledQuery task = m_data.queries().AcquireQuery(QStringLiteral(
            "SELECT TASKID FROM TASKS WHERE OWNERID = :OWNERID AND LOCALTASKID = :LOCALTASKID"));
        task->bind(u"OWNERID", me).bind(u"LOCALTASKID", localTaskId);
        if (task->next())
            taskId = task->integer(0);
    }
    // A row attached here carries LOCALTASKID from the start and TASKID once sent; a row of the
    // other side carries TASKID (and LOCALTASKID only when the task was here before it).
    PooledQuery rows = m_data.queries().AcquireQuery(QStringLiteral(
        "SELECT * FROM TASKATTACHMENTS WHERE OWNERID = :OWNERID AND (LOCALTASKID = :LOCALTASKID "
        "OR (TASKID = :TASKID AND TASKID <> 0)) ORDER BY LOCALATTACHMENTID"));
    rows->bind(u"OWNERID", me).bind(u"LOCALTASKID", localTaskId).bind(u"TASKID", taskId);
    while (rows->next()) {
        AttachmentEntry entry;
        entry.caption = rows->text(u"ORIGINALFILENAME");
        const QString localName = rows->text(u"LOCALFILENAME");
        // A row without a local file name, one not downloaded here, keeps an empty path; rebuild
        // gives it the generic icon and openEntry downloads it.
        if (!localName.isEmpty())
            entry.fullPath = rows->text(u"LOCALPATH") + localName;
        entry.size = rows->integer(u"FILESIZE");
        entry.isNew = false;
        // ATTACHMENTID 0 means the service has no id for the file, and download then does nothing.
        entry.attachmentId = static_cast<int>(rows->integer(u"ATTACHMENTID"));
        m_entries.append(entry);
    }
    // A freshly loaded list counts as unchanged.
    m_changed = false;
    rebuild();
    emit entriesChanged();
}

void AttachmentListBox::clear()
{
    m_entries.clear();
    // Clearing marks the list changed even when it was already empty.
    m_changed = true;
    rebuild();
    emit entriesChanged();
}

int AttachmentListBox::newEntryCount() const
{
    return int(
        std::count_if(m_entries.begin(), m_entries.end(), [](const AttachmentEntry& e) { return e.isNew; }));
}

QStringList AttachmentListBox::newFilePaths() const
{
    QStringList paths;
    for (const AttachmentEntry& entry : m_entries) {
        if (entry.isNew)
            paths.append(entry.fullPath);
    }
    return paths;
}

qint64 AttachmentListBox::totalSize() const
{
    qint64 total = 0;
    for (const AttachmentEntry& entry : m_entries)
        total += entry.size;
    return total;
}

// The task window counts every listed file against the free space; other kinds count only new
// ones. With two stored files of 3 MB together and a new one of 1 MB, the task window passes 4 MB
// and the others 1 MB.
qint64 AttachmentListBox::listedBytesForFreeSpace() const
{
    if (m_kind == Kind::TaskWindow)
        return totalSize();
    qint64 total = 0;
    for (const AttachmentEntry& entry : m_entries) {
        if (entry.isNew)
            total += entry.size;
    }
    return total;
}

void AttachmentListBox::setAttachEnabled(bool enabled)
{
    // Drops are turned off on the list, its viewport and the box; the drag handling and attach
    // also check m_attachEnabled.
    m_attachEnabled = enabled;
    m_list->setAcceptDrops(enabled);
    m_list->viewport()->setAcceptDrops(enabled);
    setAcceptDrops(enabled);
}

void AttachmentListBox::rebuild()
{
    // The selection is restored by row number, so after a removal that number can point at the
    // next entry.
    const int selected = m_list->currentRow();
    m_list->clear();
    QFileIconProvider icons;
    const QIcon missing = style()->standardIcon(QStyle::SP_FileIcon);
    for (const AttachmentEntry& entry : std::as_const(m_entries)) {
        const QFileInfo file(entry.fullPath);
        // An entry whose path is empty or whose file is gone gets the standard file icon.
        const bool here = !entry.fullPath.isEmpty() && file.exists();
        auto* item = new QListWidgetItem(here ? icons.icon(file) : missing, entry.caption, m_list);
        // Each item carries the path, the size as text and the entry's mark, in three user roles.
        item->setData(Qt::UserRole, entry.fullPath);
        item->setData(Qt::UserRole + 1, QString::number(entry.size));
        item->setData(Qt::UserRole + 2, entry.mark());
        item->setToolTip(QDir::toNativeSeparators(entry.fullPath));
    }
    if (selected >= 0 && selected < m_list->count())
        m_list->setCurrentRow(selected);
    updateCaption();
}

void AttachmentListBox::updateCaption()
{
    const QString caption =
        AttachmentChecks::GroupCaption(int(m_entries.size()), totalSize(), m_changed, m_table);
    // captionChanged is emitted only when the text actually changes.
    if (caption == title())
        return;
    setTitle(caption);
    emit captionChanged(caption);
}

void AttachmentListBox::changeEvent(QEvent* event)
{
    // A language change redraws the caption in the new language.
    if (event->type() == QEvent::LanguageChange)
        updateCaption();
    QGroupBox::changeEvent(event);
}

bool AttachmentListBox::removeSelected()
{
    const int row = m_list->currentRow();
    // Stored entries cannot be removed here; neither can any entry while attaching is off.
    if (!m_attachEnabled || row < 0 || row >= m_entries.size() || !m_entries.at(row).isNew)
        return false;
    const MessageResult answer = ShowMessageDlg(
        MessageKind::Confirmation, AttachmentChecks::text(m_table, u"stDLTNGFILE"),
        AttachmentChecks::text(m_table, u"stPLZCNFRM"), AttachmentChecks::text(m_table, u"stASKDLTFILE"));
    if (!isYes(answer))
        return false;
    m_entries.removeAt(row);
    m_changed = true;
    rebuild();
    emit entriesChanged();
    return true;
}

void AttachmentListBox::openEntry(int row)
{
    // A row out of range, -1 included, stands for empty space and opens the file dialog instead.
    if (row < 0 || row >= m_entries.size()) {
        chooseFiles();
        return;
    }
    // A copy, not a reference into m_entries, which download's loadTask replaces.
    const AttachmentEntry entry = m_entries.at(row);
    // A file on disk opens directly; any other entry goes to download.
    if (!entry.fullPath.isEmpty() && QFileInfo::exists(entry.fullPath)) {
        m_opener(QUrl::fromLocalFile(entry.fullPath));
        return;
    }
    download(entry);
}

QString AttachmentListBox::chooseSaveLocation(const AttachmentEntry& entry)
{
    // When m_saveLocation is set, it replaces the dialog.
    if (m_saveLocation)
        return m_saveLocation(entry);
    // The name came from the other side: it is offered cleaned (no folders, control or
    // direction-changing characters), in the user's downloads.
    const QString name = SafeFileName(entry.caption);
    // The suffix of the cleaned name becomes the dialog's default suffix and filter: "report.pdf"
    // gives "*.pdf".
    const QString suffix = QFileInfo(name).suffix();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Without a downloads folder the dialog starts in the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(window(), AttachmentChecks::text(m_table, u"stRCVNGATCH"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(QDir(folder).filePath(name));
    if (!suffix.isEmpty())
        dialog.setNameFilter(QStringLiteral("*.%1").arg(suffix));
    // A cancelled dialog returns an empty path, and download then stops.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void AttachmentListBox::download(const AttachmentEntry& entry)
{
    // Without a cycle, or without a service id for the file, nothing can be fetched.
    if (!m_cycle || entry.attachmentId == 0)
        return;
    const QString target = chooseSaveLocation(entry);
    if (target.isEmpty())
        return;
    // The progress box follows the transfer; only a complete, checked file is recorded and opened.
    if (m_cycle->DownloadAttachment(entry.attachmentId, target))
        m_opener(QUrl::fromLocalFile(target));
    // The rows are reloaded whether or not the download succeeded, so the list shows any local
    // file that was recorded; m_localTaskId 0 means no task is loaded.
    if (m_localTaskId != 0)
        loadTask(m_localTaskId);
}

void AttachmentListBox::showError(const QString& message)
{
    // Errors use the product title as the box's title, with an empty heading.
    ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(), message);
}

bool AttachmentListBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_list) {
            // The keyboard's roads to what a double click does: Enter opens the current file,
            // Insert chooses files to attach.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Delete:
                // Delete is consumed even when nothing is removed, since removeSelected may refuse
                // or the user may decline.
                removeSelected();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // With no current row, Enter is left to the list's own handling.
                if (m_list->currentRow() >= 0) {
                    openEntry(m_list->currentRow());
                    return true;
                }
                break;
            case Qt::Key_Insert:
                // Row -1 sends openEntry to the file dialog.
                openEntry(-1);
                return true;
            default:
                break;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_list->viewport()) {
            // A double click on an item first makes it current; on empty space it opens the file
            // dialog.
            const QModelIndex index = m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid())
                m_list->setCurrentRow(index.row());
            openEntry(index.isValid() ? index.row() : -1);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (watched == m_list->viewport() || watched == m_list) {
            auto* drag = static_cast<QDropEvent*>(event);
            // The drag is accepted as a copy only while attaching is on and it carries at least
            // one local file; the event is consumed either way.
            if (m_attachEnabled && !localFilesOf(drag->mimeData()).isEmpty()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        break;
    case QEvent::Drop:
        if (watched == m_list->viewport() || watched == m_list) {
            auto* drop = static_cast<QDropEvent*>(event);
            // attach still refuses each file if attaching has been turned off.
            const QStringList files = localFilesOf(drop->mimeData());
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Attached after the drop has ended, so that a question or an error box does not
            // run inside the desktop's drag.
            QMetaObject::invokeMethod(
                this, [this, files] { attachAll(files); }, Qt::QueuedConnection);
            return true;
        }
        break;
    default:
        break;
    }
    // All other events go on to the group box's own filter.
    return QGroupBox::eventFilter(watched, event);
}
