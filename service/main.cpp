// Program entry of the reference service.
#include "BuildConfig.h"
#include "ReleaseKey.h"
#include "domain/Accounts.h"
#include "domain/DeviceTokens.h"
#include "domain/PasswordHashers.h"
#include "domain/PeriodicJobs.h"
#include "domain/Sessions.h"
#include "http/HttpFrontend.h"
#include "operations/DemoWorld.h"
#include "operations/UpdateReleases.h"
#include "requests/OperationError.h"
#include "storage/Schema.h"
#include "storage/SqlDialect.h"
#include "util/PrivateFiles.h"
#include "util/UpdatePackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <malloc.h>
#include <sodium.h>
#include <unistd.h>

namespace {

// Set only between bind() and the end of run() in serve(), so a signal outside that span finds
// nothing to stop or reload.
HttpFrontend* g_frontend = nullptr;

// On SIGINT and SIGTERM, stop() makes run() return, and serve() then unwinds, destroying the
// front, the job runner and the pool in turn.
void stopOnSignal(int)
{
    if (g_frontend)
        g_frontend->stop();
}

// "systemctl reload": a renewed certificate is read again without a restart.
void reloadOnSignal(int)
{
    if (g_frontend)
        g_frontend->reloadTlsSoon();
}

QString databaseFile(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("plomo-service.db"));
}

// Where the data lives: the --db location (a postgresql:// URL or a SQLite file), by default
// plomo-service.db in the data folder.
QString databaseLocation(const QString& dataFolder, const QString& db)
{
    // An empty --db means the default SQLite file; any other value is passed to SqlDialect as
    // given.
    return db.isEmpty() ? databaseFile(dataFolder) : db;
}

// Creates the data folder and the database (with every registered table) when missing. The folder
// holds password hashes, session tokens, users' files and mails: everything in it is private to
// the service's account, also what an older version left readable by everybody.
void prepareData(const QString& dataFolder, const QString& location)
{
    // mkpath also succeeds when the folder already exists, so only a failure to create it ends
    // here, with errno's text.
    if (!QDir().mkpath(dataFolder))
        throw EPlomoError(QStringLiteral("Cannot create the data folder %1: %2")
                              .arg(dataFolder, QString::fromLocal8Bit(std::strerror(errno))));
    // A folder made by another account (an administration command run as root) is named with the
    // reason, instead of failing later on one of its files.
    if (::access(QFile::encodeName(dataFolder).constData(), R_OK | W_OK | X_OK) != 0)
        throw EPlomoError(QStringLiteral("Cannot use the data folder %1: %2")
                              .arg(dataFolder, QString::fromLocal8Bit(std::strerror(errno))));
    // Tables come before permissions, so the database files Schema::apply may just have created
    // are among those restricted.
    Schema::apply(*SqlDialect::open(location));
    PrivateFiles::restrictTree(dataFolder);
}

// The value after option `name`, removed from args with it; fallback when absent.
QString takeOption(QStringList& args, const QString& name, const QString& fallback = {})
{
    // Only the first occurrence is taken. A repeated option is found by the next call, which the
    // --trusted-proxy loop in serve() relies on.
    const qsizetype i = args.indexOf(name);
    if (i < 0)
        return fallback;
    // An option given as the last word has no value, which is an error rather than a case for the
    // fallback.
    if (i + 1 >= args.size())
        throw EPlomoError(QStringLiteral("%1 needs a value").arg(name));
    const QString value = args.at(i + 1);
    // Both the name and its value are removed, so the words left over are the positional ones and
    // anything unknown.
    args.remove(i, 2);
    return value;
}

// plomo-service publish <package> [--mandatory] [--release-key <hex>] [--data <folder>]: adds a
// signed update package as the newest release, after checking it with the release key (the one
// built in unless given).
int publishRelease(QStringList args)
{
    const QString dataFolder =
        takeOption(args, QStringLiteral("--data"), QStringLiteral("plomo-service-data"));
    const QString keyText =
        takeOption(args, QStringLiteral("--release-key"), QString::fromLatin1(ReleaseKey::PublicKeyHex));
    const bool mandatory = args.removeAll(QStringLiteral("--mandatory")) > 0;
    // args[0] is "publish" itself, so a valid call leaves exactly the package once the options are
    // taken.
    if (args.size() != 2) {
        QTextStream(stderr) << "Usage: plomo-service publish <package> [--mandatory] [--release-key <hex>]"
                               " [--data <folder>]\n";
        return 2;
    }
    // Checked before the hex parse, so a build without a key gets this message rather than the
    // length one.
    if (keyText.trimmed().isEmpty()) {
        QTextStream(stderr) << "plomo-service: no release key is set: this build has none "
                               "(PLOMO_RELEASE_PUBLIC_KEY); give the key with --release-key <hex>\n";
        return 2;
    }
    // Anything other than exactly PublicKeyBytes bytes written in hex yields no key.
    const auto key = UpdatePackage::keyFromHex(keyText, UpdatePackage::PublicKeyBytes);
    if (!key) {
        QTextStream(stderr) << "plomo-service: the release key must be " << UpdatePackage::PublicKeyBytes * 2
                            << " hex digits\n";
        return 2;
    }
    // Releases are files of the data folder only: no database is opened or made. A folder made here
    // is the service's (0700), whatever the umask.
    const bool madeHere = !QFileInfo::exists(dataFolder);
    // madeHere was read before mkpath, so permissions are set only on a folder created now; an
    // existing folder keeps its own.
    if (!QDir().mkpath(dataFolder) ||
        (madeHere && !QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner)))
        throw EPlomoError(QStringLiteral("Cannot create the data folder %1").arg(dataFolder));
    UpdateReleases::checkOwnedByPublisher(dataFolder);
    const UpdateReleases::Release release = UpdateReleases::publish(dataFolder, args.at(1), mandatory, *key);
    QTextStream(stdout) << "Published " << release.version << " (build " << release.build << ")"
                        << (release.mandatory ? ", mandatory" : "") << '\n';
    return 0;
}

int addUser(QStringList args)
{
    const QString dataFolder =
        takeOption(args, QStringLiteral("--data"), QStringLiteral("plomo-service-data"));
    const QString location = databaseLocation(dataFolder, takeOption(args, QStringLiteral("--db")));
    // "adduser" plus email, password, first name and last name makes five words once the options
    // are gone.
    if (args.size() != 5) {
        QTextStream(stderr) << "Usage: plomo-service adduser <email> <password> <first> <last> [--data "
                               "<folder>] [--db <url>]\n";
        return 2;
    }
    // Creates the folder and tables when missing, so adduser also works on a fresh data folder.
    prepareData(dataFolder, location);
    const auto connection = SqlDialect::open(location);
    SqlConnection& db = *connection;
    Transaction transaction(db);
    // A running service may write meanwhile: queue first, so the account's checks cannot go stale.
    db.beginWrite();
    const qint64 id = Accounts::createUser(db, {args.at(1), args.at(2), args.at(3), args.at(4)},
                                           QDateTime::currentDateTimeUtc());
    transaction.commit();
    QTextStream(stdout) << "Added user " << id << " <" << args.at(1) << ">\n";
    return 0;
}

int seedTasks(QStringList args)
{
    const QString dataFolder =
        takeOption(args, QStringLiteral("--data"), QStringLiteral("plomo-service-data"));
    const QString location = databaseLocation(dataFolder, takeOption(args, QStringLiteral("--db")));
    bool notesOk = false;
    // --notes defaults to "0"; a value that is not a number leaves notesOk false, and the usage is
    // printed.
    const int notesPerTask = takeOption(args, QStringLiteral("--notes"), QStringLiteral("0")).toInt(&notesOk);
    bool countOk = false;
    // A count and at least one email must follow "seedtasks", otherwise countOk stays false. For
    // example, "seedtasks 50 <a> <b>" seeds 50 tasks for each of the two users.
    const int count = args.size() >= 3 ? args.at(1).toInt(&countOk) : 0;
    if (!countOk || count < 0 || !notesOk || notesPerTask < 0) {
        QTextStream(stderr) << "Usage: plomo-service seedtasks <count> <email>... [--notes <per task>] "
                               "[--data <folder>] [--db <url>]\n";
        return 2;
    }
    prepareData(dataFolder, location);
    const auto connection = SqlDialect::open(location);
    SqlConnection& db = *connection;
    // Users are seeded one after another, each with its own current time.
    for (const QString& email : args.mid(2)) {
        DemoWorld::seedTasks(db, email, count, QDateTime::currentDateTimeUtc(), notesPerTask);
        QTextStream(stdout) << "Added " << count << " tasks of <" << email << ">\n";
    }
    return 0;
}

// Lists the sessions of a user, or with --end ends them all (a lost laptop, a left account).
int sessions(QStringList args)
{
    const QString dataFolder =
        takeOption(args, QStringLiteral("--data"), QStringLiteral("plomo-service-data"));
    const QString location = databaseLocation(dataFolder, takeOption(args, QStringLiteral("--db")));
    // --end may stand anywhere; removing it first leaves just "sessions <email>".
    const bool end = args.removeAll(QStringLiteral("--end")) > 0;
    if (args.size() != 2) {
        QTextStream(stderr)
            << "Usage: plomo-service sessions <email> [--end] [--data <folder>] [--db <url>]\n";
        return 2;
    }
    prepareData(dataFolder, location);
    const auto connection = SqlDialect::open(location);
    SqlConnection& db = *connection;
    const QString email = args.at(1);
    // The email is looked up before anything changes. An unknown one exits with 1 rather than 2,
    // because the usage itself was right.
    const auto userId = Accounts::userIdOfEmail(db, email);
    if (!userId) {
        QTextStream(stderr) << "plomo-service: no user <" << email << ">\n";
        return 1;
    }
    QTextStream out(stdout);
    if (end) {
        // Sessions and device tokens are removed in one write transaction, so both printed counts
        // were committed together.
        Transaction transaction(db);
        db.beginWrite();
        const int ended = Sessions::endAll(db, *userId);
        const int revoked = DeviceTokens::revokeAll(db, *userId);
        transaction.commit();
        out << "Ended " << ended << " session(s) of <" << email << "> and revoked " << revoked
            << " device token(s)\n";
        return 0;
    }
    // Listing reads without a transaction; the times are printed labelled as UTC.
    const QList<Sessions::Listed> listed = Sessions::list(db, *userId);
    out << listed.size() << " session(s) of <" << email << ">\n";
    const auto when = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    for (const Sessions::Listed& session : listed) {
        out << session.id << "  opened " << when(session.createdAt) << " UTC  last used "
            << when(session.lastUsedAt) << " UTC";
        if (!session.appCrc.isEmpty())
            out << "  build " << session.appCrc;
        out << '\n';
    }
    return 0;
}

int serve(QStringList args)
{
    ServiceConfig config;
    config.dataFolder = takeOption(args, QStringLiteral("--data"), QStringLiteral("plomo-service-data"));
    const QString location = databaseLocation(config.dataFolder, takeOption(args, QStringLiteral("--db")));
    HttpFrontend::Options options;
    const QString listen = takeOption(args, QStringLiteral("--listen"), QStringLiteral("127.0.0.1:8417"));
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    options.host = listen.left(colon);
    options.port = listen.mid(colon + 1).toInt(&portOk);
    if (colon <= 0 || !portOk || options.port < 0 || options.port > 65535)
        throw EPlomoError(QStringLiteral("--listen needs host:port, not %1").arg(listen));
    options.certFile = takeOption(args, QStringLiteral("--tls-cert"));
    options.keyFile = takeOption(args, QStringLiteral("--tls-key"));
    // One without the other is an error rather than a fall back to plain HTTP.
    if (options.certFile.isEmpty() != options.keyFile.isEmpty())
        throw EPlomoError(QStringLiteral("--tls-cert and --tls-key go together"));
    options.maxPayloadBytes =
        takeOption(args, QStringLiteral("--max-payload"), QString::number(options.maxPayloadBytes))
            .toULongLong();
    bool connectionsOk = false;
    bool perAddressOk = false;
    options.maxConnections =
        takeOption(args, QStringLiteral("--max-connections"), QString::number(options.maxConnections))
            .toInt(&connectionsOk);
    options.maxConnectionsPerAddress = takeOption(args, QStringLiteral("--max-connections-per-address"),
                                                  QString::number(options.maxConnectionsPerAddress))
                                           .toInt(&perAddressOk);
    if (!connectionsOk || !perAddressOk || options.maxConnections < 1 || options.maxConnectionsPerAddress < 1)
        throw EPlomoError(
            QStringLiteral("--max-connections and --max-connections-per-address need a number"));
    bool timeoutOk = false;
    // The default is printed in whole seconds, so the 10000 ms head deadline becomes "10". The
    // value read back sets both the head deadline and the stall timeout of the front.
    const int requestTimeout = takeOption(args, QStringLiteral("--request-timeout"),
                                          QString::number(options.requestTimeout.count() / 1000))
                                   .toInt(&timeoutOk);
    if (!timeoutOk || requestTimeout < 1)
        throw EPlomoError(QStringLiteral("--request-timeout needs a number of seconds"));
    options.requestTimeout = std::chrono::seconds(requestTimeout);
    // Each pass takes the next --trusted-proxy with its value. When none is left, takeOption
    // returns the empty fallback and the loop ends.
    for (QString proxy = takeOption(args, QStringLiteral("--trusted-proxy")); !proxy.isEmpty();
         proxy = takeOption(args, QStringLiteral("--trusted-proxy"))) {
        if (!options.trustedProxies.add(proxy))
            throw EPlomoError(
                QStringLiteral("--trusted-proxy needs an address or a network (address/prefix), not %1")
                    .arg(proxy));
    }
    options.sessionLimits.idleSeconds = takeOption(args, QStringLiteral("--session-idle-seconds"),
                                                   QString::number(options.sessionLimits.idleSeconds))
                                            .toLongLong();
    config.smtpUrl = takeOption(args, QStringLiteral("--smtp"));
    config.smtpUser = takeOption(args, QStringLiteral("--smtp-user"));
    // Read from the environment, so the password never appears on the command line.
    config.smtpPassword = qEnvironmentVariable("PLOMO_SMTP_PASSWORD");
    config.smtpStartTls = args.removeAll(QStringLiteral("--smtp-starttls")) > 0;
    config.mailSender = takeOption(args, QStringLiteral("--mail-from"), config.mailSender);
    bool limitOk = false;
    config.invitationsPerDay =
        takeOption(args, QStringLiteral("--invitations-per-day"), QString::number(config.invitationsPerDay))
            .toInt(&limitOk);
    // Zero invitations per day is accepted, whereas failures per source must be at least one.
    if (!limitOk || config.invitationsPerDay < 0)
        throw EPlomoError(QStringLiteral("--invitations-per-day needs a number"));
    bool sourceOk = false;
    config.signInFailuresPerSource = takeOption(args, QStringLiteral("--signin-failures-per-source"),
                                                QString::number(config.signInFailuresPerSource))
                                         .toInt(&sourceOk);
    if (!sourceOk || config.signInFailuresPerSource < 1)
        throw EPlomoError(QStringLiteral("--signin-failures-per-source needs a number"));
    bool hashesOk = false;
    const int hashes = takeOption(args, QStringLiteral("--password-hashes"),
                                  QString::number(PasswordHashers::defaultCount()))
                           .toInt(&hashesOk);
    if (!hashesOk || hashes < 1)
        throw EPlomoError(QStringLiteral("--password-hashes needs a number"));
    // Applied before the front is built, so the count is in place before any request is served.
    PasswordHashers::setCount(hashes);
    // Only the scheme is checked here; host and port are not.
    if (!config.smtpUrl.isEmpty() && !config.smtpUrl.startsWith(QLatin1String("smtp://")) &&
        !config.smtpUrl.startsWith(QLatin1String("smtps://")))
        throw EPlomoError(QStringLiteral("--smtp needs smtp://host:port or smtps://host:port"));
    const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
    // args[0] is the program, so any word still left after every known option was taken is
    // unknown.
    if (args.size() > 1)
        throw EPlomoError(QStringLiteral("Unknown argument %1").arg(args.at(1)));

    // Folder and tables are ready before the pool opens connections to them.
    prepareData(config.dataFolder, location);
    ConnectionPool pool(location);
    // The demo world is seeded before the front binds, so no request to this process sees it half
    // made.
    if (demo) {
        auto db = pool.acquire();
        const QStringList signIns = DemoWorld::seed(*db, QDateTime::currentDateTimeUtc());
        QTextStream out(stdout);
        if (signIns.isEmpty())
            out << "The database already holds users; no demo world added.\n";
        for (const QString& line : signIns)
            out << "Demo sign-in: " << line << '\n';
    }

    // These are destroyed in reverse order after run() returns: the front first, then the job
    // runner, then the pool they both use.
    PeriodicJobRunner periodicJobs(pool);
    HttpFrontend frontend(pool, config, options);
    // Bound before the signal handlers are set and before the banner is printed, so the printed
    // port is the real one when --listen asked for port 0.
    const int port = frontend.bind();
    g_frontend = &frontend;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    std::signal(SIGHUP, reloadOnSignal);
    QTextStream(stdout) << "plomo-service listening on " << (frontend.isTls() ? "https" : "http") << "://"
                        << options.host << ':' << port << Qt::endl;
    const bool ok = frontend.run();
    // Cleared while the front still exists, so a later signal does not reach a destroyed object.
    g_frontend = nullptr;
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // --version and --help take effect wherever they stand, even after a subcommand, before any
    // file, database or library is touched.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--version")) {
            QTextStream(stdout) << "plomo-service " << BuildConfig::ProductVersion << '\n';
            return 0;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            QTextStream(stdout)
                << "Usage: plomo-service [--listen 127.0.0.1:8417] [--data <folder>] [--db <url>] [--demo]\n"
                   "                     [--tls-cert <file> --tls-key <file>]\n"
                   "                     [--max-connections <n>] [--max-connections-per-address <n>]\n"
                   "                     [--request-timeout <seconds>]\n"
                   "                     [--smtp smtp://host:port [--smtp-starttls] [--smtp-user <name>]]\n"
                   "                     [--mail-from <address>] [--invitations-per-day <n>]\n"
                   "                     [--signin-failures-per-source <n>] [--password-hashes <n>]\n"
                   "                     [--trusted-proxy <address or network>]...\n"
                   "         without --smtp, mails are written as .eml files to <data>/outbox;\n"
                   "         the relay's password comes from PLOMO_SMTP_PASSWORD\n"
                   "         --password-hashes: passwords hashed at once (default: half the cores)\n"
                   "         --trusted-proxy: a proxy whose Forwarded / X-Forwarded-For headers name the\n"
                   "         client (repeatable; for example 127.0.0.1 or 10.0.0.0/8)\n"
                   "         --db postgresql://user@host/database keeps the data in PostgreSQL (several\n"
                   "         service processes may share it); by default <data>/plomo-service.db (SQLite)\n"
                   "       plomo-service adduser <email> <password> <first> <last> [--data <folder>] [--db "
                   "<url>]\n"
                   "       plomo-service sessions <email> [--end] [--data <folder>] [--db <url>]\n"
                   "         lists the user's sessions; --end ends them all and revokes the user's\n"
                   "         device tokens\n"
                   "       plomo-service seedtasks <count> <email>... [--notes <per task>] [--data <folder>] "
                   "[--db <url>]\n"
                   "         adds <count> open tasks of each user, with himself and his co-workers\n"
                   "         (for load and crash tests)\n"
                   "       plomo-service publish <package> [--mandatory] [--release-key <hex>] [--data "
                   "<folder>]\n"
                   "         adds a signed update package (plomo-release sign) as the newest release\n"
                   "Environment: PLOMO_SERVICE_TODAY=yyyy-MM-dd fixes the day the recurrence generator\n"
                   "             takes as today (for tests).\n";
            return 0;
        }
    }
    // Files and folders the service creates (database, journals, attachments, outbox) are private.
    PrivateFiles::restrictNewFiles();
    // Each connection's thread allocates from a heap of its own, which glibc shrinks by default as
    // soon as 128 KiB at its top are free and grows again at the next request: a page fault per
    // page and a TLB flush on every core each time. Free memory is kept up to this much per heap.
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    // The same bound for mmap: blocks under 16 MiB come from the heap, where freed memory stays
    // for reuse, instead of being mapped and unmapped each time.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    // mallopt runs before the application object is built, so its allocations already follow the
    // new thresholds.
    QCoreApplication app(argc, argv);
    // sodium_init() returns 0, or 1 when already initialized; only a negative value means failure.
    if (sodium_init() < 0) {
        QTextStream(stderr) << "plomo-service: libsodium cannot start\n";
        return 1;
    }
    // The arguments keep the program name at index 0, so a subcommand is word 1 and receives
    // args.mid(1), starting with its own name.
    QStringList args = app.arguments();
    try {
        if (args.size() > 1 && args.at(1) == QLatin1String("adduser"))
            return addUser(args.mid(1));
        if (args.size() > 1 && args.at(1) == QLatin1String("sessions"))
            return sessions(args.mid(1));
        if (args.size() > 1 && args.at(1) == QLatin1String("publish"))
            return publishRelease(args.mid(1));
        if (args.size() > 1 && args.at(1) == QLatin1String("seedtasks"))
            return seedTasks(args.mid(1));
        // Anything else, including no argument at all, serves; an unknown first word reaches
        // serve() and is reported there as an unknown argument.
        return serve(args);
    } catch (const EPlomoError& e) {
        // Only EPlomoError becomes a message and exit code 1; usage errors have already returned 2
        // inside the subcommands.
        QTextStream(stderr) << "plomo-service: " << e.message() << '\n';
        return 1;
    }
}
