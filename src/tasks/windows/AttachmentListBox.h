#pragma once

#include "tasks/AttachmentChecks.h"

#include <QGroupBox>
#include <QList>
#include <QUrl>
#include <functional>

class QListWidget;
class QMimeData;
class TaskSending;
class TdtmAppData;

// One entry of a window's attachment list: a new file ("N", not stored yet) or a stored row ("O").
struct AttachmentEntry
{
    QString caption;  // the name shown; a copy may carry "(n)"
    QString fullPath; // where the file is (or would be) on this computer; empty when not downloaded
    qint64 size = 0;
    bool isNew = true;
    int attachmentId = 0; // stored entries: the service's id (0 while not sent)
    TAttachmentFile file; // new entries: the file as it was checked
    QString mark() const { return isNew ? QStringLiteral("N") : QStringLiteral("O"); }
};

// The attachment group of the composer and of the task window (gpAttachments around the large-icon
// list lvAttachments). Attaching checks each file (AttachmentChecks) and asks before listing a copy
// of a name already listed; Delete removes a selected new entry after confirmation; files dropped
// from the desktop are attached one by one; a double click opens an entry with the desktop's
// program, downloads it first (save dialog, progress box) when it is not here, or runs the file
// chooser on the empty part of the list.
//
// Use:
//   auto* box = new AttachmentListBox(data, &cycle, AttachmentListBox::Kind::TaskWindow, "fEditTask", this);
//   box->loadTask(localTaskId);                 // the stored rows
//   connect(box, &AttachmentListBox::captionChanged, ...);
//   box->attach(path);                          // throws EBusinessRuleException when refused
//   box->newEntryCount(), box->newFilePaths()   // what to store when the window saves
class AttachmentListBox : public QGroupBox
{
    Q_OBJECT

public:
    // Composer: the free-space check counts the new files only. TaskWindow: every listed file, and
    // the copy question carries the "Warning!" heading.
    enum class Kind { Composer, TaskWindow };

    // windowTable is the window's language table; texts it lacks come from "uAttachments". Without
    // a cycle, entries that are not here cannot be downloaded.
    AttachmentListBox(TdtmAppData& data, TaskSending* cycle, Kind kind, QString windowTable,
                      QWidget* parent = nullptr);

    // AttachFile: checks the file and lists it as a new entry (the task window's group is shown). Throws
    // EBusinessRuleException with the refusal's message; false when the user declined a copy of a listed
    // name.
    bool attach(const QString& path);
    // The file chooser (multi-select); the chosen files are attached in order, and a refused file
    // stops the rest (its message is shown).
    void chooseFiles();
    // Attaches the files in order, as a drop or the chooser does: a refused file is reported (its
    // message shown) and stops the rest.
    void attachAll(const QStringList& paths);
    // The local files a drag from the desktop carries (empty when it carries none).
    static QStringList droppedFiles(const QMimeData* mime);

    // Replaces the list with the stored rows of the owner's task (by LOCALTASKID, and by TASKID
    // once deposited), keeping nothing new.
    void loadTask(int localTaskId);
    void clear();

    const QList<AttachmentEntry>& entries() const { return m_entries; }
    int newEntryCount() const;
    // Full paths of the new entries, in list order (what CreateLocalTask and the task window store).
    QStringList newFilePaths() const;
    qint64 totalSize() const;
    QString caption() const { return title(); }

    // While disabled, nothing can be attached, dropped or removed; opening still works.
    void setAttachEnabled(bool enabled);
    bool attachEnabled() const { return m_attachEnabled; }

    // Double click on an entry: open it, or download it first. Row -1: the file chooser.
    void openEntry(int row);
    // Delete key: asks, then removes the selected new entry. False when nothing was removed.
    bool removeSelected();

    QListWidget* list() const { return m_list; }

    // Seams for tests: how a file is opened (QDesktopServices by default) and where a download goes
    // (the save dialog by default; an empty answer cancels).
    void setOpener(std::function<bool(const QUrl&)> opener) { m_opener = std::move(opener); }
    void setSaveLocationChooser(std::function<QString(const AttachmentEntry&)> chooser)
    {
        m_saveLocation = std::move(chooser);
    }

signals:
    // The group caption changed (an entry came or went, or the language changed).
    void captionChanged(const QString& caption);
    // An entry came or went.
    void entriesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    qint64 listedBytesForFreeSpace() const;
    void rebuild();
    void updateCaption();
    void showError(const QString& message);
    QString chooseSaveLocation(const AttachmentEntry& entry);
    void download(const AttachmentEntry& entry);

    TdtmAppData& m_data;
    TaskSending* m_cycle;
    Kind m_kind;
    QString m_table;
    QListWidget* m_list = nullptr;
    QList<AttachmentEntry> m_entries;
    int m_localTaskId = 0;
    bool m_changed = false; // an entry was added or removed since the list was loaded
    bool m_attachEnabled = true;
    std::function<bool(const QUrl&)> m_opener;
    std::function<QString(const AttachmentEntry&)> m_saveLocation;
};
