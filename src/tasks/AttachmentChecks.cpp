/*
 * Checks a file before it becomes a task attachment, and builds the captions shown for
 * attachments. CheckFile runs its tests in a fixed order: existence, exclusive access, size,
 * refused extension, then free space. It throws EBusinessRuleException with the message of the
 * first test that fails, and on success returns the description made by TAttachmentFile::FromPath.
 * Messages come from the window's own language table when it has the key, and otherwise from the
 * shared table.
 */
#include "tasks/AttachmentChecks.h"

#include "lang/LanguageTable.h"
#include "session/dmData.h"
#include "util/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/file.h>

namespace {

QString withPath(QString pattern, const QString& path)
{
    // Every %s in the pattern is replaced by the path, written with the platform's separators.
    return pattern.replace(QLatin1String("%s"), QDir::toNativeSeparators(path));
}

} // namespace

TAttachmentFile TAttachmentFile::FromPath(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a directory is refused with the shared table's message.
    if (!info.exists() || !info.isFile())
        throw EBusinessRuleException(
            withPath(AttachmentChecks::text(AttachmentChecks::SharedTable, u"stERROR_FILENOTEXIST"), path));
    TAttachmentFile file;
    file.fullPath = info.absoluteFilePath();
    file.folder = QDir::toNativeSeparators(info.absolutePath());
    // The folder always ends with a separator, so a file name can be appended to it directly.
    if (!file.folder.endsWith(QDir::separator()))
        file.folder += QDir::separator();
    file.fileName = info.fileName();
    file.size = info.size();
    // The packed file-system time: two-second steps, not converted to local time.
    QDateTime written = info.lastModified();
    const QTime time = written.time();
    // Seconds round down to an even number and the milliseconds are dropped, so 14:05:37.420
    // becomes 14:05:36.
    written.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
    file.lastWrite = written;
    return file;
}

namespace AttachmentChecks {

QString text(QStringView windowTable, QStringView key)
{
    if (const LanguageTable* table = LanguageTable::current()) {
        if (const std::optional<QString> own = table->find(windowTable, key))
            return *own;
    }
    // When there is no current table, or the window's table lacks the key, the text comes from
    // SharedTable.
    return LanguageTable::text(SharedTable, key);
}

bool IsFileExclusive(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened for reading counts as not exclusive.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Another program that keeps the file locked (as office programs and editors with lock
    // support do) holds it open; a refused lock means it is in use.
    const int fd = file.handle();
    // The lock does not block, so a lock held elsewhere fails at once instead of waiting. Our own
    // lock is released straight away, and the file closes when QFile leaves scope.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    ::flock(fd, LOCK_UN);
    return true;
}

bool IsRefusedExtension(const QString& fileName)
{
    static const QString refused = QStringLiteral(".exe .com .bat .pif .dll .cpl");
    // Only the part after the last dot counts, and it is compared in lower case, so "a.tar.EXE" is
    // refused and a name without a suffix never is.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return false;
    return refused.contains(QLatin1Char('.') + suffix.toLower());
}

TAttachmentFile CheckFile(const QString& path, qint64 listedBytes, double freeSpace, QStringView windowTable)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        throw EBusinessRuleException(withPath(text(windowTable, u"stINVLDFILE"), path));
    if (!IsFileExclusive(path))
        throw EBusinessRuleException(withPath(text(windowTable, u"stFILEISNOTEXCLUSIVE"), path));
    const TAttachmentFile file = TAttachmentFile::FromPath(path);
    if (file.size > MaxFileBytes) {
        QString message = withPath(text(windowTable, u"stINVLDFILESZ"), path);
        const QString megabytes = LanguageTable::locale().toString(double(MaxFileBytes) / 1'000'000, 'f', 2);
        throw EBusinessRuleException(message.replace(QLatin1String("%s"), megabytes));
    }
    if (IsRefusedExtension(file.fileName)) {
        const QString extension = QLatin1Char('.') + info.suffix().toLower();
        throw EBusinessRuleException(
            text(windowTable, u"stINVLDFILEEXT").replace(QLatin1String("%s"), extension));
    }
    // The free-space test compares the bytes already listed plus this file, in double. For
    // example, 3,000,000 listed and 500,000 new exceed 3,200,000 free.
    if (double(listedBytes) + double(file.size) > freeSpace)
        throw EBusinessRuleException(
            text(windowTable, u"stNOTENOUGHFREESPACE")
                .replace(QLatin1String("%s"), TdtmAppData::AttachmentSpaceText(freeSpace)));
    return file;
}

bool CaptionTaken(const QString& caption, const QStringList& listedCaptions)
{
    return listedCaptions.contains(caption, Qt::CaseInsensitive);
}

QString CaptionFor(const QString& fileName, const QStringList& listedCaptions)
{
    if (!CaptionTaken(fileName, listedCaptions))
        return fileName;
    // The counter goes before the first dot, or at the front when there is none. So
    // "report.v2.pdf" becomes "report(1).v2.pdf", and "notes" becomes "(1)notes".
    const qsizetype dot = std::max<qsizetype>(0, fileName.indexOf(QLatin1Char('.')));
    // Counts up from 1 until a candidate is not taken, comparing without regard to case. The list
    // is finite, so the loop ends.
    for (int n = 1;; ++n) {
        QString candidate = fileName;
        candidate.insert(dot, QStringLiteral("(%1)").arg(n));
        if (!CaptionTaken(candidate, listedCaptions))
            return candidate;
    }
}

QString GroupCaption(int count, qint64 totalBytes, bool changed, QStringView windowTable)
{
    // Kilobytes are truncated, so 1,536 bytes shows as 1.
    const qint64 kb = totalBytes / 1024;
    if (count == 1)
        return text(windowTable, u"stATCHFILE").replace(QLatin1String("%d"), QString::number(kb));
    if (count > 1) {
        QString caption = text(windowTable, u"stATCHFILES");
        // With several files the first %d takes the count and every later %d takes the kilobytes,
        // so three files of 10,240 bytes show 3 and 10.
        const qsizetype first = caption.indexOf(QLatin1String("%d"));
        if (first >= 0)
            caption.replace(first, 2, QString::number(count));
        return caption.replace(QLatin1String("%d"), QString::number(kb));
    }
    // With a count of zero or below, the changed flag picks between the two texts for no files.
    return text(windowTable, changed ? u"stATCHNOFILEATC" : u"stATCHNOFILE");
}

} // namespace AttachmentChecks
