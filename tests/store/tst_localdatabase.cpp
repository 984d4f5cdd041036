/*
 * Tests LocalDatabase, the encrypted local store kept as a file in a given folder. It covers the
 * schema the database creates, the upgrade of an old file, its error messages, SqlTransaction, and
 * the cleanup functions DeleteLocalData and RemoveClosedTasks. init() gives every test a new
 * temporary folder and a freshly opened database, and results are read through the TADOQueryPool
 * bound to that database. In every reset the pool is destroyed before the database it points at.
 * Pooled statements are released before a reopen, so no lease outlives its pool.
 */
#include "BuildConfig.h"
#include "store/EDatabaseError.h"
#include "store/LocalDataCleanup.h"
#include "store/LocalDatabase.h"
#include "store/LocalSchema.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Runs the query and returns the integer in the first column of the first row, or -1 when there is
// no row. A missing result therefore never passes as a count of zero.
qint64 scalar(TADOQueryPool& queries, const QString& sql)
{
    PooledQuery query = queries.AcquireQuery(sql);
    return query->next() ? query->integer(0) : -1;
}

} // namespace

class TestLocalDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void schemaHasEveryColumn_data();
    void schemaHasEveryColumn();
    void serviceIdsDefaultToZeroAndLocalIdsAreNeverReused_data();
    void serviceIdsDefaultToZeroAndLocalIdsAreNeverReused();
    void newRowsGetTheDefaultsTheCycleRelyOn();

    void fileIsEncryptedAndReopensWithThePassword();
    void fileOfTheFirstSchemaIsUpgradedKeepingItsRows();
    void unreadableFileGivesAnErrorNamingIt_data();
    void unreadableFileGivesAnErrorNamingIt();
    void statementErrorCarriesTheDatabaseText();

    void transactionWithoutCommitLeavesNothing();
    void nestedTransactionRollsBackOnlyItsOwnWork();

    void deleteLocalDataRemovesOnlyThatOwnersRows();
    void deleteLocalDataIsAllOrNothing();
    void removeClosedTasksKeepsUnsentAndActiveTasks();

private:
    void openDatabase();
    void exec(const QString& sql) { m_db->exec(sql); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalDatabase> m_db;
    std::unique_ptr<TADOQueryPool> m_queries;
};

void TestLocalDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    openDatabase();
}

// Closes and reopens the database file in the same folder, and binds a new pool to the new
// connection. The pool is dropped first because it holds a pointer to the old connection.
// Reopening makes the open, upgrade and decryption code run again on an existing file.
void TestLocalDatabase::openDatabase()
{
    m_queries.reset();
    m_db.reset();
    m_db = std::make_unique<LocalDatabase>(m_dir->path());
    m_queries = std::make_unique<TADOQueryPool>(m_db.get());
}

// Tears down in reverse order of dependency. The folder goes last, after the file is closed.
void TestLocalDatabase::cleanup()
{
    m_queries.reset();
    m_db.reset();
    m_dir.reset();
}

// Expected columns for each table, in declaration order. The row name is the table name.
void TestLocalDatabase::schemaHasEveryColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    auto add = [](const char* table, const QString& columns) {
        QTest::newRow(table) << QString::fromLatin1(table) << columns.split(QLatin1Char(' '));
    };
    add("TASKS",
        "LOCALTASKID TASKID DTSTAMP OWNERID INITIATORID PERFORMERID ACTIONBELONGSTO TASKSTATUS TITLE BODY "
        "DUEDATE HOURSTOSPEND MINUTESTOSPEND RESULTCONTROL RESULTACTION RESULTNOTIFY NOTIFYEMAIL "
        "RESULTVALUE CREATIONDT MODIFIEDBY READED CHANGED SENDCOPYBYMAIL LANGID");
    add("TASKNOTES", "LOCALNOTEID NOTEID OWNERID TASKID USERID DTSTAMP NOTEDATE TASKNOTE");
    add("TASKPROPOSALS",
        "LOCALPROPOSALID PROPOSALID OWNERID DTSTAMP TASKID USERID DUEDATE HOURSTOSPEND MINUTESTOSPEND");
    add("TASKATTACHMENTS", "LOCALATTACHMENTID ATTACHMENTID OWNERID DTSTAMP TASKID LOCALTASKID USERID "
                           "ORIGINALFILENAME LOCALFILENAME LOCALPATH FILESIZE LASTMODIFIED AVAILABLE SHA256");
    add("TASKRECURRENCES",
        "LOCALRECID RECID OWNERID DTSTAMP INITIATORID PERFORMERID TASKSTATUS TITLE BODY DUETIME "
        "HOURSTOSPEND MINUTESTOSPEND RESULTCONTROL RESULTACTION RESULTNOTIFY NOTIFYEMAIL "
        "RECURRENCYSTRING FRECUENCY CRITERIA1 CRITERIA2 CRITERIA3 CRITERIA4 DATESTART ENDTYPE "
        "REPETITIONS ENDDATE MODIFIED DEPOSITDAYSBEFORE NEXTTASKDATE");
    add("USERLIST", "OWNERUSERID USERID FIRSTNAME LASTNAME INITIALS EMAIL TIMEZONEID OWNSTATUS HISSTATUS "
                    "COWORKERTS SHOW LASTSTATUSID");
    add("USERPROFILE",
        "USERID EMAIL USERPASSWORD INITIALS FIRSTNAME LASTNAME SEX BIRTHDATE TIMEZONEID COUNTRYID "
        "COMPANY ADDRESS CITY TELEPHONE CELLPHONE WEBPAGE LISTMYPROFILE");
    // The catalogue download inserts in the service's column order, so order matters here.
    add("COUNTRIES", "COUNTRYID COUNTRY");
    add("TIMEZONES", "TIMEZONEID TIMEZONE GMT");
    add("CATALOGSTIMESTAMP", "CATALOGTSID CATALOGTS");
    add("APPEXCEPTIONS", "LOCALEXCEPTIONID OWNERID CLASSNAME EXCEPTIONTEXT MACHINEINFO SENT");
}

void TestLocalDatabase::schemaHasEveryColumn()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QStringList actual;
    PooledQuery info = m_queries->AcquireQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (info->next())
        actual << info->text(u"name");
    QCOMPARE(actual, columns);
}

// Tables whose rows get a local id. The last row has an empty service id column, which skips the
// default-zero check.
void TestLocalDatabase::serviceIdsDefaultToZeroAndLocalIdsAreNeverReused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("localId");
    QTest::addColumn<QString>("serviceId");
    QTest::newRow("tasks") << "TASKS"
                           << "LOCALTASKID"
                           << "TASKID";
    QTest::newRow("notes") << "TASKNOTES"
                           << "LOCALNOTEID"
                           << "NOTEID";
    QTest::newRow("proposals") << "TASKPROPOSALS"
                               << "LOCALPROPOSALID"
                               << "PROPOSALID";
    QTest::newRow("attachments") << "TASKATTACHMENTS"
                                 << "LOCALATTACHMENTID"
                                 << "ATTACHMENTID";
    QTest::newRow("recurrences") << "TASKRECURRENCES"
                                 << "LOCALRECID"
                                 << "RECID";
    QTest::newRow("reports (no service id)") << "APPEXCEPTIONS"
                                             << "LOCALEXCEPTIONID"
                                             << "";
}

void TestLocalDatabase::serviceIdsDefaultToZeroAndLocalIdsAreNeverReused()
{
    QFETCH(QString, table);
    QFETCH(QString, localId);
    QFETCH(QString, serviceId);
    // Only OWNERID is given, so every other column takes its default.
    const QString insert = QStringLiteral("INSERT INTO %1 (OWNERID) VALUES (:OWNERID)").arg(table);
    qint64 ids[2];
    // Two inserts in turn. Each pooled query goes back to the pool at the end of its loop pass, so
    // the second pass reuses the same statement.
    for (qint64& id : ids) {
        PooledQuery query = m_queries->AcquireQuery(insert);
        query->bind(u":OWNERID", 7).execute();
        id = m_db->lastInsertId();
    }
    QVERIFY(ids[1] > ids[0]);
    if (!serviceId.isEmpty())
        QCOMPARE(
            scalar(*m_queries, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 0").arg(table, serviceId)),
            2);

    // The newest row found by the greatest local id must stay new after a delete.
    exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, localId).arg(ids[1]));
    PooledQuery query = m_queries->AcquireQuery(insert);
    // Binding accepts the parameter name without its leading colon as well as with it. A larger id
    // than the deleted newest row shows that an id is never handed out a second time.
    query->bind(u"OWNERID", 7).execute();
    QVERIFY(m_db->lastInsertId() > ids[1]);
}

// Rows are inserted with almost no columns. A new task gets service id 0, no timestamp and CHANGED
// 0. A recurrence gets service id 0 and MODIFIED 0. A report is not yet marked sent.
void TestLocalDatabase::newRowsGetTheDefaultsTheCycleRelyOn()
{
    exec("INSERT INTO TASKS (OWNERID, TASKSTATUS) VALUES (1, 0)");
    exec("INSERT INTO TASKRECURRENCES (OWNERID) VALUES (1)");
    exec("INSERT INTO APPEXCEPTIONS (OWNERID, CLASSNAME) VALUES (0, 'EDatabaseError')");
    PooledQuery task = m_queries->AcquireQuery("SELECT TASKID, DTSTAMP, CHANGED FROM TASKS");
    QVERIFY(task->next());
    QCOMPARE(task->integer(u"TASKID"), 0);
    QVERIFY(task->isNull(u"DTSTAMP"));
    QCOMPARE(task->integer(u"CHANGED"), 0);
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKRECURRENCES WHERE RECID = 0 AND MODIFIED = 0"), 1);
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM APPEXCEPTIONS WHERE SENT<>1"), 1);
}

// Turns the fresh file back into a first-schema file by dropping the later tables and triggers,
// rebuilding TASKATTACHMENTS with only its early columns and setting user_version to 1. It then
// reopens the file so the upgrade runs on rows that already exist.
void TestLocalDatabase::fileOfTheFirstSchemaIsUpgradedKeepingItsRows()
{
    // A file as the first schema left it: no refused rows, no mirror id, no checksums.
    exec("DROP TABLE REFUSEDROWS");
    exec("DROP TABLE MIRRORINFO");
    exec("DROP TABLE TASKSEARCH; DROP TABLE NOTESEARCH; DROP TABLE TASKWORDS; DROP TABLE NOTEWORDS; "
         "DROP TABLE WORDINDEX");
    for (const char* trigger :
         {"TASKSEARCH_INSERT", "TASKSEARCH_UPDATE", "TASKSEARCH_DELETE", "NOTESEARCH_INSERT",
          "NOTESEARCH_UPDATE", "NOTESEARCH_DELETE", "TASKWORDS_INSERT", "TASKWORDS_UPDATE",
          "TASKWORDS_DELETE", "NOTEWORDS_INSERT", "NOTEWORDS_UPDATE", "NOTEWORDS_DELETE"})
        exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
    // The rebuilt table lacks SHA256 and the other later columns, so the upgrade has to add them
    // to a table that already holds a row.
    exec("DROP TABLE TASKATTACHMENTS; CREATE TABLE TASKATTACHMENTS (LOCALATTACHMENTID INTEGER PRIMARY KEY "
         "AUTOINCREMENT, ATTACHMENTID INTEGER DEFAULT 0, OWNERID INTEGER, ORIGINALFILENAME TEXT)");
    exec("INSERT INTO TASKATTACHMENTS (OWNERID, ORIGINALFILENAME) VALUES (7, 'plan.txt')");
    exec("PRAGMA user_version = 1");
    // An unsent task with a non-ASCII title. After the upgrade, both its title and its CHANGED
    // flag are checked.
    exec("INSERT INTO TASKS (OWNERID, TITLE, CHANGED) VALUES (7, 'Unsent Wörk', 1)");
    openDatabase();
    // The search tables and the word index are filled from the rows already there.
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKSEARCH WHERE TITLE = 'unsent work'"), 1);
    // A prefix query on 'ork', a fragment starting inside the word, still finds the task. So the
    // word table holds more than whole words.
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKWORDS WHERE TASKWORDS MATCH 'TITLE:ork*'"), 1);
    // WORDINDEX holds one entry for the table name TASKS whose UPTO equals the upgraded task's
    // local id.
    QCOMPARE(scalar(*m_queries,
                    "SELECT COUNT(*) FROM WORDINDEX W JOIN TASKS T ON W.NAME = 'TASKS' AND W.UPTO = "
                    "T.LOCALTASKID WHERE T.OWNERID = 7"),
             1);
    // Attachment rows from before the upgrade get an empty SHA256 rather than NULL.
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKATTACHMENTS WHERE OWNERID = 7 AND SHA256 = ''"), 1);

    PooledQuery version = m_queries->AcquireQuery(QStringLiteral("PRAGMA user_version"));
    QVERIFY(version->next());
    QCOMPARE(int(version->integer(0)), LocalSchema::Version);
    // Each statement is released before the next write or reopen. No SELECT is then left mid-read,
    // and no handle outlives the pool that openDatabase() destroys.
    version.release();
    PooledQuery task =
        m_queries->AcquireQuery(QStringLiteral("SELECT TITLE, CHANGED FROM TASKS WHERE OWNERID = 7"));
    QVERIFY(task->next());
    QCOMPARE(task->text(0), QStringLiteral("Unsent Wörk"));
    QCOMPARE(int(task->integer(1)), 1);
    task.release();
    // REFUSEDROWS exists again after the upgrade and accepts a row.
    exec("INSERT INTO REFUSEDROWS (OWNERID, ROWKIND, LOCALID) VALUES (7, 'note', 1)");
    // The mirror's id is made once, and kept when the file is opened again.
    PooledQuery id = m_queries->AcquireQuery(QStringLiteral("SELECT INSTANCEID FROM MIRRORINFO"));
    QVERIFY(id->next());
    const QString instance = id->text(0);
    // The instance id is 32 characters long, and the next check shows MIRRORINFO holds exactly one
    // row.
    QCOMPARE(instance.size(), 32);
    QVERIFY(!id->next());
    id.release();
    // Reopening must keep the stored id instead of making a new one.
    openDatabase();
    PooledQuery again = m_queries->AcquireQuery(QStringLiteral("SELECT INSTANCEID FROM MIRRORINFO"));
    QVERIFY(again->next());
    QCOMPARE(again->text(0), instance);
}

// Writes a row and closes the connection so the file is complete, then checks the raw bytes. The
// first 16 bytes must differ from the plain SQLite header, and no table name may appear in clear
// text. Reopening with the default password reads the row back.
void TestLocalDatabase::fileIsEncryptedAndReopensWithThePassword()
{
    exec("INSERT INTO COUNTRIES (COUNTRYID, COUNTRY) VALUES (34, 'Spain')");
    m_queries.reset();
    m_db.reset();

    QFile file(m_dir->filePath("Plomo.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(16);
    QCOMPARE(head.size(), 16);
    QVERIFY(head != QByteArray("SQLite format 3\0", 16));
    QVERIFY(!file.readAll().contains("COUNTRIES"));
    file.close();

    openDatabase();
    QCOMPARE(scalar(*m_queries, "SELECT COUNTRYID FROM COUNTRIES WHERE COUNTRY = 'Spain'"), 34);
}

void TestLocalDatabase::unreadableFileGivesAnErrorNamingIt_data()
{
    QTest::addColumn<bool>("textFile");
    QTest::addColumn<QByteArray>("password");
    // A wrong password on the real file and a text file opened with the right password must both
    // produce the same error text.
    QTest::newRow("wrong password") << false << QByteArray("not the password");
    QTest::newRow("text file") << true << QByteArray(BuildConfig::DatabasePassword);
}

void TestLocalDatabase::unreadableFileGivesAnErrorNamingIt()
{
    QFETCH(bool, textFile);
    QFETCH(QByteArray, password);
    // The test's own connection is closed first, so the failed open is the only one on the file.
    m_queries.reset();
    m_db.reset();
    const QString path = m_dir->filePath("Plomo.db");
    if (textFile) {
        QFile::remove(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("This is a plain text file, not a database.\n").repeated(200));
    }
    // The file's bytes before the attempt, or empty if the file cannot be read. They are compared
    // afterwards.
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    try {
        LocalDatabase db(m_dir->path(), password);
        QFAIL("opening succeeded");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        QVERIFY2(e.message().contains("password is wrong or the file is not a database"),
                 qPrintable(e.message()));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before); // a failed open must not write into the file
}

// A statement that fails to prepare throws with SQLite's own message inside. It leaves no
// statement lent from the pool.
void TestLocalDatabase::statementErrorCarriesTheDatabaseText()
{
    try {
        m_queries->AcquireQuery("SELECT NOSUCHCOLUMN FROM TASKS");
        QFAIL("no error");
    } catch (const EDatabaseError& e) {
        QVERIFY2(e.message().contains("no such column: NOSUCHCOLUMN"), qPrintable(e.message()));
    }
    QCOMPARE(m_queries->inUse(), 0);
}

// SqlTransaction rolls back when it is destroyed without commit(), here while an exception
// unwinds, and leaves the connection outside any transaction. With commit() the row stays.
void TestLocalDatabase::transactionWithoutCommitLeavesNothing()
{
    try {
        SqlTransaction transaction(*m_db);
        exec("INSERT INTO TASKS (OWNERID) VALUES (1)");
        exec("INSERT INTO TASKNOTES (OWNERID) VALUES (1)");
        throw EDatabaseError("step failed");
    } catch (const EDatabaseError&) {
    }
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKS"), 0);
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKNOTES"), 0);

    {
        SqlTransaction transaction(*m_db);
        exec("INSERT INTO TASKS (OWNERID) VALUES (1)");
        transaction.commit();
    }
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKS"), 1);
}

// An inner SqlTransaction destroyed without commit undoes only the row inserted under it. The
// outer transaction stays open, and its commit keeps the owner-1 row.
void TestLocalDatabase::nestedTransactionRollsBackOnlyItsOwnWork()
{
    SqlTransaction outer(*m_db);
    exec("INSERT INTO TASKS (OWNERID) VALUES (1)");
    {
        SqlTransaction inner(*m_db);
        exec("INSERT INTO TASKS (OWNERID) VALUES (2)");
    }
    QVERIFY(m_db->inTransaction());
    outer.commit();
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM TASKS"), 1);
    QCOMPARE(scalar(*m_queries, "SELECT OWNERID FROM TASKS"), 1);
}

namespace {

// Rows of every kind for one owner; the profile, catalogue and report rows belong to nobody.
void fillOwner(LocalDatabase& db, int owner)
{
    // Each owner gets one row per table, all on task 100 with status 90 and nothing waiting to be
    // sent. The profile row uses the owner number as its USERID.
    const QString o = QString::number(owner);
    db.exec("INSERT INTO TASKS (OWNERID, TASKID, TASKSTATUS, CHANGED) VALUES (" + o + ", 100, 90, 0)");
    db.exec("INSERT INTO TASKNOTES (OWNERID, TASKID) VALUES (" + o + ", 100)");
    db.exec("INSERT INTO TASKPROPOSALS (OWNERID, TASKID) VALUES (" + o + ", 100)");
    db.exec("INSERT INTO TASKATTACHMENTS (OWNERID, TASKID) VALUES (" + o + ", 100)");
    db.exec("INSERT INTO TASKRECURRENCES (OWNERID) VALUES (" + o + ")");
    db.exec("INSERT INTO USERLIST (OWNERUSERID, USERID) VALUES (" + o + ", 3)");
    db.exec("INSERT INTO USERPROFILE (USERID, EMAIL) VALUES (" + o + ", 'u" + o + "@example.org')");
    db.exec("INSERT INTO APPEXCEPTIONS (OWNERID) VALUES (" + o + ")");
}

// Tables that DeleteLocalData must clear for one owner, each paired with the column holding the
// owner. USERLIST names that column OWNERUSERID.
const char* const OwnedTables[][2] = {
    {"TASKS", "OWNERID"},           {"TASKNOTES", "OWNERID"},       {"TASKPROPOSALS", "OWNERID"},
    {"TASKATTACHMENTS", "OWNERID"}, {"TASKRECURRENCES", "OWNERID"}, {"USERLIST", "OWNERUSERID"},
};

} // namespace

// Two owners share the file. Deleting owner 1 must leave each of owner 2's rows, both profiles,
// both reports and the catalogue untouched.
void TestLocalDatabase::deleteLocalDataRemovesOnlyThatOwnersRows()
{
    fillOwner(*m_db, 1);
    fillOwner(*m_db, 2);
    exec("INSERT INTO COUNTRIES VALUES (1, 'Chile')");

    DeleteLocalData(*m_queries, 1);

    for (const auto& [table, owner] : OwnedTables) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(table, owner);
        QVERIFY2(scalar(*m_queries, count.arg(1)) == 0, table);
        QVERIFY2(scalar(*m_queries, count.arg(2)) == 1, table);
    }
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM USERPROFILE"), 2);
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM APPEXCEPTIONS"), 2);
    QCOMPARE(scalar(*m_queries, "SELECT COUNT(*) FROM COUNTRIES"), 1);
}

void TestLocalDatabase::deleteLocalDataIsAllOrNothing()
{
    fillOwner(*m_db, 1);
    // A temporary trigger makes every delete on USERLIST fail, so DeleteLocalData stops partway.
    exec("CREATE TEMP TRIGGER KEEPCOWORKERS BEFORE DELETE ON USERLIST BEGIN SELECT RAISE(ABORT, 'locked'); "
         "END");

    QVERIFY_THROWS_EXCEPTION(EDatabaseError, DeleteLocalData(*m_queries, 1));

    // After the exception no transaction is left open and every owned table still has its row.
    // Whatever was deleted before the failure has been rolled back.
    QVERIFY(!m_db->inTransaction());
    for (const auto& [table, owner] : OwnedTables)
        QVERIFY2(scalar(*m_queries, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) == 1, table);
}

// RemoveClosedTasks deletes owner 1's tasks whose status is above 80 and which have no change
// waiting. Their notes go with them, matched by owner and task id.
void TestLocalDatabase::removeClosedTasksKeepsUnsentAndActiveTasks()
{
    struct Task
    {
        int owner, taskId, status, changed;
        bool removed;
    };
    const Task tasks[] = {
        {1, 10, 30, 0, false}, // active
        {1, 11, 80, 0, false}, // killed: not above 80
        {1, 12, 81, 0, true},  //
        {1, 13, 90, 0, true},  //
        {1, 14, 90, 1, false}, // change waiting to be sent
        {2, 12, 90, 0, false}, // another owner's copy of the same task
    };
    for (const Task& t : tasks) {
        exec(
            QStringLiteral("INSERT INTO TASKS (OWNERID, TASKID, TASKSTATUS, CHANGED) VALUES (%1, %2, %3, %4)")
                .arg(t.owner)
                .arg(t.taskId)
                .arg(t.status)
                .arg(t.changed));
        exec(QStringLiteral("INSERT INTO TASKNOTES (OWNERID, TASKID) VALUES (%1, %2)")
                 .arg(t.owner)
                 .arg(t.taskId));
    }

    RemoveClosedTasks(*m_queries, 1);

    // The row name, owner/task, labels whichever task fails.
    for (const Task& t : tasks) {
        const QString where =
            QStringLiteral(" WHERE OWNERID = %1 AND TASKID = %2").arg(t.owner).arg(t.taskId);
        const QByteArray name = QByteArray::number(t.owner) + "/" + QByteArray::number(t.taskId);
        QVERIFY2(scalar(*m_queries, "SELECT COUNT(*) FROM TASKS" + where) == (t.removed ? 0 : 1), name);
        QVERIFY2(scalar(*m_queries, "SELECT COUNT(*) FROM TASKNOTES" + where) == (t.removed ? 0 : 1), name);
    }
}

QTEST_GUILESS_MAIN(TestLocalDatabase)
#include "tst_localdatabase.moc"
