#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

// One file chosen for attaching, as it was when it was checked.
struct TAttachmentFile
{
    QString fullPath;
    QString folder; // ends in the path separator
    QString fileName;
    qint64 size = 0;
    QDateTime lastWrite;

    // Throws EBusinessRuleException ("File %s does not exist!") when there is no such file.
    static TAttachmentFile FromPath(const QString& path);
};

// The checks a file passes before it joins a window's attachment list, and the texts of the list.
// Texts come from the window's own language table ("fTask" for the composer, "fEditTask" for the
// task window) where it has the key, else from the shared table "uAttachments".
namespace AttachmentChecks {

inline constexpr QStringView SharedTable = u"uAttachments";
inline constexpr qint64 MaxFileBytes = 10'000'000;

// The window's text of a key, else the shared one.
QString text(QStringView windowTable, QStringView key);

// True when the file exists and no other program holds a lock on it: it can be opened for reading
// and an exclusive advisory lock is granted at once.
bool IsFileExclusive(const QString& path);

// The extension (lower-cased, with its dot) occurs anywhere in ".exe .com .bat .pif .dll .cpl",
// so ".c" and ".ex" are refused too; a name without extension passes.
bool IsRefusedExtension(const QString& fileName);

// Checks 1 to 5 of attaching, in order: the file exists, nobody else has it open, it is at most
// MaxFileBytes, its extension is allowed, and listedBytes plus its size fit into freeSpace.
// The first failure throws EBusinessRuleException with the window's message.
TAttachmentFile CheckFile(const QString& path, qint64 listedBytes, double freeSpace, QStringView windowTable);

// The caption a copy of fileName gets when a listed caption already equals it (ignoring case):
// "(1)" inserted before the first "." (in front when there is none), else "(2)" and so on.
// fileName itself when it is free.
QString CaptionFor(const QString& fileName, const QStringList& listedCaptions);
bool CaptionTaken(const QString& caption, const QStringList& listedCaptions);

// The attachment group's caption: one file, several files (count and Kb, bytes / 1024 truncated),
// or none (stATCHNOFILE when the list was just loaded, stATCHNOFILEATC after a change).
QString GroupCaption(int count, qint64 totalBytes, bool changed, QStringView windowTable);

} // namespace AttachmentChecks
