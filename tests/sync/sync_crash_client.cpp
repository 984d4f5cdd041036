// The client's core in a process of its own, so that a test can kill it with SIGKILL in the middle
// of a synchronisation and open its mirror again afterwards. The settings root comes from
// PLOMO_SETTINGS_ROOT, like the program's.
//
//   sync_crash_client prepare <data folder> <base url> <password> <e-mail>...
//       For each user: sign in, deposit a task to oneself, then leave unsent work (a change of
//       that task, a note on it, a new task) and clear the mirror as a full synchronisation does,
//       so that the next cycle is a first one that must also send that work.
//   sync_crash_client sync <data folder> <base url> <password> <e-mail>
//                          [--pause-at-write N | --pause-after <operation>]
//       Signs in, runs one cycle and ends; prints "writes N" (the file writes of the local
//       database during the cycle and the closing) and "synchronized". With a pause option it stops before
//       the Nth write, or before the first write after the cycle posted that operation, prints "paused" and
//       waits there to be killed.
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "sync/CycleWiring.h"
#include "sync/SyncCycle.h"
#include "tasks/TaskCreation.h"
#include "tasks/TaskRules.h"
#include "util/DayCount.h"
#include "util/Errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstring>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace {

// Unsent work that every prepared mirror carries into its first cycle.
const char* const NewTaskTitle = "Task written before the crash";
const char* const NoteText = "Note written before the crash";
constexpr int ChangedHours = 3;

// A file-system shim in front of SQLite's default one that counts the writes (and truncations)
// of every database file while armed, and can stop the process in front of one of them.
struct WriteCounter
{
    bool armed = false;
    long writes = 0;
    long pauseAt = 0;       // stop before this write; 0 = never
    bool pauseNext = false; // stop before the next write
    QString lastOperation;  // the last operation that the cycle posted
};
WriteCounter g_counter;
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

struct ShimFile
{
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

void beforeWrite()
{
    if (!g_counter.armed)
        return;
    ++g_counter.writes;
    if (g_counter.pauseNext || g_counter.writes == g_counter.pauseAt) {
        std::printf("paused at write %ld after %s\n", g_counter.writes, qPrintable(g_counter.lastOperation));
        std::fflush(stdout);
        for (;;)
            pause();
    }
}

int shimClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    beforeWrite();
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    beforeWrite();
    return real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = g_base->xOpen(g_base, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when opening failed.
    if (shim->real->pMethods) {
        g_methods.iVersion = shim->real->pMethods->iVersion;
        shim->base.pMethods = &g_methods;
    } else {
        shim->base.pMethods = nullptr;
    }
    return rc;
}

void installWriteCounter()
{
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = *g_base;
    g_vfs.zName = "crash-counter";
    g_vfs.szOsFile = int(sizeof(ShimFile)) + g_base->szOsFile;
    g_vfs.xOpen = shimOpen;
    g_methods = sqlite3_io_methods{3,
                                   shimClose,
                                   shimRead,
                                   shimWrite,
                                   shimTruncate,
                                   shimSync,
                                   shimFileSize,
                                   shimLock,
                                   shimUnlock,
                                   shimCheckReservedLock,
                                   shimFileControl,
                                   shimSectorSize,
                                   shimDeviceCharacteristics,
                                   shimShmMap,
                                   shimShmLock,
                                   shimShmBarrier,
                                   shimShmUnmap,
                                   shimFetch,
                                   shimUnfetch};
    sqlite3_vfs_register(&g_vfs, 1);
}

void signIn(TdtmAppData& data, const QString& baseUrl, const QString& email, const QString& password)
{
    data.session().BaseUrl = baseUrl;
    if (!data.signIn().Login(email, password))
        throw EPlomoError(QStringLiteral("sign-in of %1 failed").arg(email));
    // As the options dialog would: once the mirror knows the user, his next sign-in goes there.
    data.settings().user().serverHost = baseUrl;
    data.settings().SaveUserSettings();
}

void prepare(const QString& folder, const QString& baseUrl, const QString& password,
             const QStringList& emails)
{
    for (const QString& email : emails) {
        TdtmAppData data(folder);
        std::unique_ptr<SyncCycle> cycle = NewSyncCycle(data);
        signIn(data, baseUrl, email, password);
        const int me = data.session().UserId();
        const double due = DayCount::fromDateTime(QDateTime(QDate(2031, 5, 6), QTime(17, 30), Qt::UTC));

        NewTaskValues values;
        values.performerId = me;
        values.title = QStringLiteral("Task changed before the crash");
        values.dueLocal = due;
        values.hours = 1;
        const int changed = CreateLocalTask(data.queries(), data.session(), data.clock(), 1, values);
        cycle->DepositNewTask(changed);
        PooledQuery deposited = data.queries().AcquireQuery(
            QStringLiteral("SELECT TASKID FROM TASKS WHERE LOCALTASKID = :L AND TASKID <> 0"));
        deposited->bind(u"L", changed);
        if (!deposited->next())
            throw EPlomoError(QStringLiteral("the task of %1 was not deposited").arg(email));
        const qint64 taskId = deposited->integer(0);
        deposited.release();

        TaskRules(data.queries(), data.session()).GrantTime(changed, due + 1, ChangedHours, 0);
        PooledQuery note = data.queries().AcquireQuery(QStringLiteral(
            "INSERT INTO TASKNOTES (OWNERID, TASKID, USERID, NOTEDATE, TASKNOTE) VALUES (:O, :T, "
            ":O, 45000, :N)"));
        note->bind(u"O", me).bind(u"T", taskId).bind(u"N", QString::fromLatin1(NoteText)).execute();
        note.release();
        values.title = QString::fromLatin1(NewTaskTitle);
        CreateLocalTask(data.queries(), data.session(), data.clock(), 1, values);

        cycle->DeleteLocalData();
        cycle->ResetLastSynchro();
    }
}

int synchronize(const QString& folder, const QString& baseUrl, const QString& password, const QString& email,
                const QStringList& options)
{
    installWriteCounter();
    QString pauseAfter;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        if (options.at(i) == QLatin1String("--pause-at-write"))
            g_counter.pauseAt = options.at(i + 1).toLong();
        else if (options.at(i) == QLatin1String("--pause-after"))
            pauseAfter = QStringLiteral("/%1.dbsp").arg(options.at(i + 1));
        else
            throw EPlomoError(QStringLiteral("unknown option %1").arg(options.at(i)));
    }

    {
        TdtmAppData data(folder);
        std::unique_ptr<SyncCycle> cycle = NewSyncCycle(data);
        signIn(data, baseUrl, email, password);
        cycle->setRequestObserver([pauseAfter](const QString& path) {
            g_counter.lastOperation = path.section(QLatin1Char('/'), -1);
            if (!pauseAfter.isEmpty() && path.endsWith(pauseAfter))
                g_counter.pauseNext = true;
        });
        g_counter.armed = true;
        cycle->Synchronize(false);
        g_counter.lastOperation = QStringLiteral("the cycle, at the end of the program");
    }
    // Counted up to here: closing the database writes the log back into the file.
    g_counter.armed = false;
    std::printf("writes %ld\nsynchronized\n", g_counter.writes);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: sync_crash_client prepare|sync <data folder> <base url> <password> "
                             "<e-mail>... [options]\n");
        return 2;
    }
    try {
        if (args.at(1) == QLatin1String("prepare")) {
            prepare(args.at(2), args.at(3), args.at(4), args.mid(5));
            return 0;
        }
        if (args.at(1) == QLatin1String("sync"))
            return synchronize(args.at(2), args.at(3), args.at(4), args.at(5), args.mid(6));
    } catch (const EPlomoError& e) {
        std::fprintf(stderr, "sync_crash_client: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::fprintf(stderr, "sync_crash_client: unknown mode %s\n", qPrintable(args.at(1)));
    return 2;
}
