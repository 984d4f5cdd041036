/*
 * Creates, detects and removes the per-user autostart desktop entry that starts the client with
 * "/AL". setEnabled() writes the entry through an atomic save, with the program quoted by
 * execArgument(), and isEnabled() reads the same file back line by line. currentProgram() supplies
 * the command that setEnabled() is normally given.
 */
#include "mainwindow/AutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace AutostartEntry {

namespace {

// A desktop entry's Exec value: a plain word as it stands, anything else quoted with the
// characters the desktop entry format reserves inside quotes escaped.
QString execArgument(const QString& word)
{
    // Whitespace and shell-special characters; any one of them forces quoting.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty word is never plain, so it becomes the quoted pair "".
    bool plain = !word.isEmpty();
    for (const QChar c : word)
        plain = plain && !reserved.contains(c);
    // "/opt/plomo/plomo" is written as it stands.
    if (plain)
        return QString(word).replace(u'%', QStringLiteral("%%"));
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        // These four are backslash-escaped inside quotes: "/home/a b/x$" becomes "/home/a b/x\$"
        // in quotes.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // A literal percent sign is written twice in Exec.
    return quoted.replace(u'%', QStringLiteral("%%"));
}

} // namespace

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/plomo.desktop");
}

// A file that is missing or cannot be read gives false. A file with neither switch-off line gives
// true.
bool isEnabled()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The whole trimmed line must match, ignoring case, so "Hidden = true" with spaces does
        // not count.
        if (line.compare(QStringLiteral("Hidden=true"), Qt::CaseInsensitive) == 0 ||
            line.compare(QStringLiteral("X-GNOME-Autostart-enabled=false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

bool setEnabled(bool enabled, const QString& program, QString* error)
{
    const QString file = path();
    if (!enabled) {
        // An entry that is already absent counts as removed.
        if (!QFile::exists(file) || QFile::remove(file))
            return true;
        if (error)
            *error = QStringLiteral("Cannot remove %1").arg(file);
        return false;
    }
    if (!QDir().mkpath(QFileInfo(file).path())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(QFileInfo(file).path());
        return false;
    }
    // The entry replaces the old file only on commit(), so a failed write leaves the previous
    // entry in place.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        const QString entry = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Tarvix™\n"
                                             "Comment=Start Tarvix™ minimised and synchronise\n"
                                             "Exec=%1 /AL\n"
                                             "Icon=plomo\n"
                                             "Terminal=false\n"
                                             "NoDisplay=true\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(execArgument(program));
        out.write(entry.toUtf8());
        if (out.commit())
            return true;
    }
    // Reached when either open or commit fails; the reason comes from the save file.
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(file, out.errorString());
    return false;
}

QString currentProgram()
{
    const QString self = QCoreApplication::applicationFilePath();
    // A program with any other file name, or the one at /usr/bin/plomo, is started as "plomo"
    // found in PATH; "/opt/x/plomo" is started by that absolute path.
    if (QFileInfo(self).fileName() != QLatin1String("plomo") || self == QLatin1String("/usr/bin/plomo"))
        return QStringLiteral("plomo");
    return self;
}

} // namespace AutostartEntry
