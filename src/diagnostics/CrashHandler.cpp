/*
 * Writes a crash report when the process receives a fatal signal, and reads such reports back on a
 * later run. Install prepares everything the handler touches in advance: the report path, the
 * version line, an alternate stack and a first backtrace call. The handler itself only calls open,
 * write, close, backtrace and raise. SetOwnerId updates the user id the handler writes at any
 * time. PendingReports parses the header lines of every crash-*.txt file in a folder. Each file
 * name carries the process id, so each process writes its own report.
 */
#include "diagnostics/CrashHandler.h"

#include "util/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <array>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 5> FatalSignals{SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int MaxFrames = 64;
// Install fails when the encoded report path, with its terminator, does not fit in this many
// bytes.
constexpr size_t PathCapacity = 4096;
constexpr size_t HeaderCapacity = 512;

// Prepared by Install; the handler only reads them.
char g_reportPath[PathCapacity] = {};
// Left empty when the version line does not fit; the handler then writes an empty line in its
// place.
char g_versionLine[HeaderCapacity] = {};
// volatile sig_atomic_t, so the handler reads a whole value even if SetOwnerId was interrupted.
volatile sig_atomic_t g_ownerId = 0;
// An own stack, so a stack overflow can still be reported.
alignas(16) char g_altStack[64 * 1024];

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGBUS:
        return "SIGBUS";
    default:
        return "unknown";
    }
}

// Loops because write may take fewer bytes than asked; stops quietly on an error or a zero-byte
// write.
void writeText(int fd, const char* text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// Builds the digits backwards in a local buffer, so no allocation happens in the handler. Negation
// is done in unsigned arithmetic, so the most negative long still converts. For -42 the loop
// writes '2', then '4', then '-', and "-42" is written. Stopping at i > 1 keeps index 0 free for
// the sign.
void writeNumber(int fd, long value)
{
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    const bool negative = value < 0;
    unsigned long rest =
        negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[--i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && i > 1);
    if (negative)
        digits[--i] = '-';
    writeText(fd, digits + i);
}

void onFatalSignal(int sig)
{
    // O_TRUNC replaces any earlier report of the same process id; mode 0600 keeps the file to its
    // owner.
    const int fd = open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeText(fd, "Signal: ");
        writeNumber(fd, sig);
        writeText(fd, " ");
        writeText(fd, signalName(sig));
        writeText(fd, "\nOwner: ");
        writeNumber(fd, g_ownerId);
        writeText(fd, "\nProcess: ");
        writeNumber(fd, getpid());
        writeText(fd, "\n");
        // The version line ends in a newline, and the next write begins with another, so a blank
        // line always ends the header; PendingReports stops reading at that line.
        writeText(fd, g_versionLine);
        writeText(fd, "\nStack trace:\n");
        void* frames[MaxFrames];
        const int count = backtrace(frames, MaxFrames);
        // Writes the symbolised frames straight to the file without allocating, unlike
        // backtrace_symbols.
        backtrace_symbols_fd(frames, count, fd);
        close(fd);
    }
    // The handler was installed with SA_RESETHAND: the same signal now ends the process as usual.
    raise(sig);
}

// Needs room for the terminator, so text exactly as long as the capacity is refused and the target
// is left unchanged.
bool copyInto(char* target, size_t capacity, const QByteArray& text)
{
    if (static_cast<size_t>(text.size()) >= capacity)
        return false;
    memcpy(target, text.constData(), static_cast<size_t>(text.size()));
    target[text.size()] = '\0';
    return true;
}

} // namespace

namespace CrashHandler {

// Returns false only when the folder cannot be made private or the path does not fit; an overlong
// version line is not an error.
bool Install(const QString& crashFolder, const QString& appVersion)
{
    // Reports carry the stack and the signed-in user id; reports of older versions are tightened too.
    if (!PrivateFiles::makePrivateFolder(crashFolder))
        return false;
    PrivateFiles::restrictTree(crashFolder);
    const QString path =
        QDir(crashFolder).filePath(QStringLiteral("crash-%1.txt").arg(QCoreApplication::applicationPid()));
    if (!copyInto(g_reportPath, PathCapacity, QFile::encodeName(path)))
        return false;
    copyInto(g_versionLine, HeaderCapacity,
             QStringLiteral("AppVersion: %1\n").arg(appVersion).left(200).toUtf8());

    // The first backtrace() loads the unwinder, which allocates: do it now, not in the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // SA_ONSTACK below makes the handler run on this stack.
    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    sigaltstack(&altStack, nullptr);

    struct sigaction action
    {
    };
    action.sa_handler = &onFatalSignal;
    // SA_RESETHAND restores the default action before the handler runs; the empty mask blocks no
    // other signals during it.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : FatalSignals)
        sigaction(sig, &action, nullptr);
    return true;
}

void SetOwnerId(int userId)
{
    g_ownerId = userId;
}

QString DefaultCrashFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("crashes"));
}

// Files are taken in name order, unreadable ones are skipped, and nothing is deleted here. Header
// fields are parsed until the first empty line. "Signal: 11 SIGSEGV" yields number 11 and name
// SIGSEGV, and a missing name keeps "unknown". Fields with no matching line keep their defaults.
QList<Report> PendingReports(const QString& crashFolder)
{
    QList<Report> reports;
    const QDir folder(crashFolder);
    const QStringList names = folder.entryList({QStringLiteral("crash-*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Report report;
        report.fileName = file.fileName();
        report.signalName = QStringLiteral("unknown");
        report.text = QString::fromUtf8(file.readAll());
        for (const QString& line : report.text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Signal: "))) {
                const QStringList parts = line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                report.signalNumber = parts.value(0).toInt();
                report.signalName = parts.value(1, report.signalName);
            } else if (line.startsWith(QLatin1String("Owner: "))) {
                report.ownerId = line.mid(7).trimmed().toInt();
            } else if (line.isEmpty()) {
                break;
            }
        }
        reports.append(report);
    }
    return reports;
}

} // namespace CrashHandler
