#include "store/LocalSchema.h"

namespace LocalSchema {

// Types: integer and boolean -> INTEGER (booleans 0/1), number and date-time -> REAL (date-times are
// day counts, see DayCount.h), text and memo -> TEXT. Columns that the program copies from the
// service whatever their type (AVAILABLE) have no declared type.
QStringList statements()
{
    QStringList all{
        QStringLiteral("CREATE TABLE TASKS ("
                       "LOCALTASKID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "TASKID INTEGER DEFAULT 0, "
                       "DTSTAMP TEXT, "
                       "OWNERID INTEGER, "
                       "INITIATORID INTEGER, "
                       "PERFORMERID INTEGER, "
                       "ACTIONBELONGSTO INTEGER, "
                       "TASKSTATUS INTEGER, "
                       "TITLE TEXT, "
                       "BODY TEXT, "
                       "DUEDATE REAL, "
                       "HOURSTOSPEND INTEGER, "
                       "MINUTESTOSPEND INTEGER, "
                       "RESULTCONTROL INTEGER, "
                       "RESULTACTION INTEGER, "
                       "RESULTNOTIFY INTEGER, "
                       "NOTIFYEMAIL TEXT, "
                       "RESULTVALUE TEXT, "
                       "CREATIONDT REAL, "
                       "MODIFIEDBY INTEGER, "
                       "READED INTEGER, "
                       "CHANGED INTEGER DEFAULT 0, "
                       "SENDCOPYBYMAIL TEXT, "
                       "LANGID INTEGER)"),
        QStringLiteral("CREATE INDEX TASKS_OWNER ON TASKS (OWNERID, TASKID)"),

        QStringLiteral("CREATE TABLE TASKNOTES ("
                       "LOCALNOTEID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "NOTEID INTEGER DEFAULT 0, "
                       "OWNERID INTEGER, "
                       "TASKID INTEGER, "
                       "USERID INTEGER, "
                       "DTSTAMP TEXT, "
                       "NOTEDATE REAL, "
                       "TASKNOTE TEXT)"),
        QStringLiteral("CREATE INDEX TASKNOTES_OWNER ON TASKNOTES (OWNERID, TASKID)"),

        QStringLiteral("CREATE TABLE TASKPROPOSALS ("
                       "LOCALPROPOSALID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "PROPOSALID INTEGER DEFAULT 0, "
                       "OWNERID INTEGER, "
                       "DTSTAMP TEXT, "
                       "TASKID INTEGER, "
                       "USERID INTEGER, "
                       "DUEDATE REAL, "
                       "HOURSTOSPEND INTEGER, "
                       "MINUTESTOSPEND INTEGER)"),
        QStringLiteral("CREATE INDEX TASKPROPOSALS_OWNER ON TASKPROPOSALS (OWNERID, TASKID)"),

        QStringLiteral("CREATE TABLE TASKATTACHMENTS ("
                       "LOCALATTACHMENTID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "ATTACHMENTID INTEGER DEFAULT 0, "
                       "OWNERID INTEGER, "
                       "DTSTAMP TEXT, "
                       "TASKID INTEGER, "
                       "LOCALTASKID INTEGER, "
                       "USERID INTEGER, "
                       "ORIGINALFILENAME TEXT, "
                       "LOCALFILENAME TEXT, "
                       "LOCALPATH TEXT, "
                       "FILESIZE INTEGER, "
                       "LASTMODIFIED REAL, "
                       "AVAILABLE)"),
        QStringLiteral("CREATE INDEX TASKATTACHMENTS_OWNER ON TASKATTACHMENTS (OWNERID, TASKID)"),

        QStringLiteral("CREATE TABLE TASKRECURRENCES ("
                       "LOCALRECID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "RECID INTEGER DEFAULT 0, "
                       "OWNERID INTEGER, "
                       "DTSTAMP TEXT, "
                       "INITIATORID INTEGER, "
                       "PERFORMERID INTEGER, "
                       "TASKSTATUS INTEGER, "
                       "TITLE TEXT, "
                       "BODY TEXT, "
                       "DUETIME REAL, "
                       "HOURSTOSPEND INTEGER, "
                       "MINUTESTOSPEND INTEGER, "
                       "RESULTCONTROL INTEGER, "
                       "RESULTACTION INTEGER, "
                       "RESULTNOTIFY INTEGER, "
                       "NOTIFYEMAIL TEXT, "
                       "RECURRENCYSTRING TEXT, "
                       "FRECUENCY INTEGER, "
                       "CRITERIA1 INTEGER, "
                       "CRITERIA2 INTEGER, "
                       "CRITERIA3 INTEGER, "
                       "CRITERIA4 INTEGER, "
                       "DATESTART REAL, "
                       "ENDTYPE INTEGER, "
                       "REPETITIONS INTEGER, "
                       "ENDDATE REAL, "
                       "MODIFIED INTEGER DEFAULT 0, "
                       "DEPOSITDAYSBEFORE INTEGER, "
                       "NEXTTASKDATE REAL)"),
        QStringLiteral("CREATE INDEX TASKRECURRENCES_OWNER ON TASKRECURRENCES (OWNERID, RECID)"),

        // A relation has no key of its own here: the download replaces rows by owner and co-worker.
        QStringLiteral("CREATE TABLE USERLIST ("
                       "OWNERUSERID INTEGER, "
                       "USERID INTEGER, "
                       "FIRSTNAME TEXT, "
                       "LASTNAME TEXT, "
                       "INITIALS TEXT, "
                       "EMAIL TEXT, "
                       "TIMEZONEID INTEGER, "
                       "OWNSTATUS INTEGER, "
                       "HISSTATUS INTEGER, "
                       "COWORKERTS TEXT, "
                       "SHOW INTEGER, "
                       "LASTSTATUSID INTEGER)"),
        QStringLiteral("CREATE INDEX USERLIST_OWNER ON USERLIST (OWNERUSERID, USERID)"),

        QStringLiteral("CREATE TABLE USERPROFILE ("
                       "USERID INTEGER PRIMARY KEY, "
                       "EMAIL TEXT, "
                       "USERPASSWORD TEXT, "
                       "INITIALS TEXT, "
                       "FIRSTNAME TEXT, "
                       "LASTNAME TEXT, "
                       "SEX TEXT, "
                       "BIRTHDATE REAL, "
                       "TIMEZONEID INTEGER, "
                       "COUNTRYID INTEGER, "
                       "COMPANY TEXT, "
                       "ADDRESS TEXT, "
                       "CITY TEXT, "
                       "TELEPHONE TEXT, "
                       "CELLPHONE TEXT, "
                       "WEBPAGE TEXT, "
                       "LISTMYPROFILE TEXT)"),

        // Catalogues are rewritten wholesale from the service, columns in the order it sends them.
        QStringLiteral("CREATE TABLE COUNTRIES (COUNTRYID INTEGER, COUNTRY TEXT)"),
        QStringLiteral("CREATE TABLE TIMEZONES (TIMEZONEID INTEGER, TIMEZONE TEXT, GMT REAL)"),
        QStringLiteral("CREATE TABLE CATALOGSTIMESTAMP (CATALOGTSID INTEGER, CATALOGTS TEXT)"),

        QStringLiteral("CREATE TABLE APPEXCEPTIONS ("
                       "LOCALEXCEPTIONID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "OWNERID INTEGER, "
                       "CLASSNAME TEXT, "
                       "EXCEPTIONTEXT TEXT, "
                       "MACHINEINFO TEXT, "
                       "SENT INTEGER DEFAULT 0)"),
    };
    // A new file takes every later step at once.
    for (int from = 1; from < Version; ++from)
        all += upgrade(from);
    return all;
}

QStringList upgrade(int from)
{
    switch (from) {
    case 1:
        return {
            // Rows the service refused, one per kind of row and local id: such a row is not sent
            // again until its owner discards the change or sends it again.
            QStringLiteral("CREATE TABLE REFUSEDROWS ("
                           "OWNERID INTEGER NOT NULL, "
                           "ROWKIND TEXT NOT NULL, "
                           "LOCALID INTEGER NOT NULL, "
                           "HTTPSTATUS INTEGER, "
                           "REASON TEXT, "
                           "REFUSEDAT REAL, "
                           "PRIMARY KEY (OWNERID, ROWKIND, LOCALID))"),
            // This mirror's own id, made once with the file: with a row's local id it names a request
            // that creates the row, so that the service answers a repeat without writing it again. A
            // new file has a new id, since its local ids start again.
            QStringLiteral("CREATE TABLE MIRRORINFO (INSTANCEID TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO MIRRORINFO (INSTANCEID) VALUES (lower(hex(randomblob(16))))"),
            // Lower-case hex of the file's SHA-256; empty when unknown (rows of older services).
            QStringLiteral("ALTER TABLE TASKATTACHMENTS ADD COLUMN SHA256 TEXT DEFAULT ''"),
        };
    case 2:
        return {
            // What task search reads (SearchFold.h): the folded texts of every task and note, and
            // a word index over them that narrows a search down before the texts are compared.
            // The triggers below keep both in step with every write, so that no writer of tasks or
            // notes has to know about them.
            QStringLiteral("CREATE TABLE TASKSEARCH ("
                           "LOCALTASKID INTEGER PRIMARY KEY, "
                           "TITLE TEXT, "
                           "BODY TEXT)"),
            QStringLiteral("CREATE TABLE NOTESEARCH ("
                           "LOCALNOTEID INTEGER PRIMARY KEY, "
                           "OWNERID INTEGER, "
                           "TASKID INTEGER, "
                           "NOTEID INTEGER, "
                           "TASKNOTE TEXT)"),
            QStringLiteral("CREATE INDEX NOTESEARCH_TASK ON NOTESEARCH (OWNERID, TASKID)"),
            QStringLiteral("CREATE VIRTUAL TABLE TASKWORDS USING fts4(TITLE, BODY)"),
            QStringLiteral("CREATE VIRTUAL TABLE NOTEWORDS USING fts4(TASKNOTE)"),
            QStringLiteral("CREATE TRIGGER TASKSEARCH_INSERT AFTER INSERT ON TASKS BEGIN "
                           "INSERT OR REPLACE INTO TASKSEARCH (LOCALTASKID, TITLE, BODY) "
                           "VALUES (NEW.LOCALTASKID, SEARCHFOLD(NEW.TITLE), SEARCHFOLD(NEW.BODY)); "
                           "DELETE FROM TASKWORDS WHERE docid = NEW.LOCALTASKID; "
                           "INSERT INTO TASKWORDS (docid, TITLE, BODY) "
                           "VALUES (NEW.LOCALTASKID, SEARCHTOKENS(NEW.TITLE), SEARCHTOKENS(NEW.BODY)); END"),
            QStringLiteral(
                "CREATE TRIGGER TASKSEARCH_UPDATE AFTER UPDATE OF LOCALTASKID, TITLE, BODY ON TASKS "
                "BEGIN "
                "DELETE FROM TASKSEARCH WHERE LOCALTASKID = OLD.LOCALTASKID; "
                "INSERT OR REPLACE INTO TASKSEARCH (LOCALTASKID, TITLE, BODY) "
                "VALUES (NEW.LOCALTASKID, SEARCHFOLD(NEW.TITLE), SEARCHFOLD(NEW.BODY)); "
                "DELETE FROM TASKWORDS WHERE docid = OLD.LOCALTASKID OR docid = NEW.LOCALTASKID; "
                "INSERT INTO TASKWORDS (docid, TITLE, BODY) "
                "VALUES (NEW.LOCALTASKID, SEARCHTOKENS(NEW.TITLE), SEARCHTOKENS(NEW.BODY)); END"),
            QStringLiteral("CREATE TRIGGER TASKSEARCH_DELETE AFTER DELETE ON TASKS BEGIN "
                           "DELETE FROM TASKSEARCH WHERE LOCALTASKID = OLD.LOCALTASKID; "
                           "DELETE FROM TASKWORDS WHERE docid = OLD.LOCALTASKID; END"),
            QStringLiteral(
                "CREATE TRIGGER NOTESEARCH_INSERT AFTER INSERT ON TASKNOTES BEGIN "
                "INSERT OR REPLACE INTO NOTESEARCH (LOCALNOTEID, OWNERID, TASKID, NOTEID, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, NEW.OWNERID, NEW.TASKID, NEW.NOTEID, "
                "SEARCHFOLD(NEW.TASKNOTE)); "
                "DELETE FROM NOTEWORDS WHERE docid = NEW.LOCALNOTEID; "
                "INSERT INTO NOTEWORDS (docid, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, SEARCHTOKENS(NEW.TASKNOTE)); END"),
            QStringLiteral(
                "CREATE TRIGGER NOTESEARCH_UPDATE AFTER UPDATE ON TASKNOTES BEGIN "
                "DELETE FROM NOTESEARCH WHERE LOCALNOTEID = OLD.LOCALNOTEID; "
                "INSERT OR REPLACE INTO NOTESEARCH (LOCALNOTEID, OWNERID, TASKID, NOTEID, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, NEW.OWNERID, NEW.TASKID, NEW.NOTEID, "
                "SEARCHFOLD(NEW.TASKNOTE)); "
                "DELETE FROM NOTEWORDS WHERE docid = OLD.LOCALNOTEID OR docid = NEW.LOCALNOTEID; "
                "INSERT INTO NOTEWORDS (docid, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, SEARCHTOKENS(NEW.TASKNOTE)); END"),
            QStringLiteral("CREATE TRIGGER NOTESEARCH_DELETE AFTER DELETE ON TASKNOTES BEGIN "
                           "DELETE FROM NOTESEARCH WHERE LOCALNOTEID = OLD.LOCALNOTEID; "
                           "DELETE FROM NOTEWORDS WHERE docid = OLD.LOCALNOTEID; END"),
            QStringLiteral("INSERT INTO TASKSEARCH (LOCALTASKID, TITLE, BODY) "
                           "SELECT LOCALTASKID, SEARCHFOLD(TITLE), SEARCHFOLD(BODY) FROM TASKS"),
            QStringLiteral("INSERT INTO TASKWORDS (docid, TITLE, BODY) "
                           "SELECT LOCALTASKID, SEARCHTOKENS(TITLE), SEARCHTOKENS(BODY) FROM TASKS"),
            QStringLiteral(
                "INSERT INTO NOTESEARCH (LOCALNOTEID, OWNERID, TASKID, NOTEID, TASKNOTE) "
                "SELECT LOCALNOTEID, OWNERID, TASKID, NOTEID, SEARCHFOLD(TASKNOTE) FROM TASKNOTES"),
            QStringLiteral("INSERT INTO NOTEWORDS (docid, TASKNOTE) "
                           "SELECT LOCALNOTEID, SEARCHTOKENS(TASKNOTE) FROM TASKNOTES"),
        };
    case 3:
        return {
            // The word index is filled after the rows arrive, a batch at a time (WordIndex.h), so that
            // a download of thousands of tasks does not wait for the tokens of every suffix. Rows up
            // to UPTO are in the index; later ones are searched by their folded texts alone. Local
            // keys only grow, so a new row comes after UPTO; a row at or before it is kept in the
            // index as it changes.
            //
            // A statement whose triggers name the index at all makes the index write out its pending
            // terms at every later statement of the transaction: that is what made a download slow.
            // So inserts leave the index alone (a row inserted with an old key is refused, since the
            // index would miss it), and updates and deletes touch it only for rows it holds.
            QStringLiteral("CREATE TABLE WORDINDEX (NAME TEXT PRIMARY KEY, UPTO INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO WORDINDEX (NAME, UPTO) VALUES "
                           "('TASKS', IFNULL((SELECT MAX(LOCALTASKID) FROM TASKS), 0)), "
                           "('TASKNOTES', IFNULL((SELECT MAX(LOCALNOTEID) FROM TASKNOTES), 0))"),
            QStringLiteral("DROP TRIGGER TASKSEARCH_INSERT"),
            QStringLiteral("DROP TRIGGER TASKSEARCH_UPDATE"),
            QStringLiteral("DROP TRIGGER TASKSEARCH_DELETE"),
            QStringLiteral("DROP TRIGGER NOTESEARCH_INSERT"),
            QStringLiteral("DROP TRIGGER NOTESEARCH_UPDATE"),
            QStringLiteral("DROP TRIGGER NOTESEARCH_DELETE"),
            QStringLiteral("CREATE TRIGGER TASKSEARCH_INSERT AFTER INSERT ON TASKS BEGIN "
                           "INSERT OR REPLACE INTO TASKSEARCH (LOCALTASKID, TITLE, BODY) "
                           "VALUES (NEW.LOCALTASKID, SEARCHFOLD(NEW.TITLE), SEARCHFOLD(NEW.BODY)); END"),
            QStringLiteral(
                "CREATE TRIGGER TASKSEARCH_UPDATE AFTER UPDATE OF LOCALTASKID, TITLE, BODY ON TASKS "
                "BEGIN "
                "DELETE FROM TASKSEARCH WHERE LOCALTASKID = OLD.LOCALTASKID; "
                "INSERT OR REPLACE INTO TASKSEARCH (LOCALTASKID, TITLE, BODY) "
                "VALUES (NEW.LOCALTASKID, SEARCHFOLD(NEW.TITLE), SEARCHFOLD(NEW.BODY)); END"),
            QStringLiteral("CREATE TRIGGER TASKSEARCH_DELETE AFTER DELETE ON TASKS BEGIN "
                           "DELETE FROM TASKSEARCH WHERE LOCALTASKID = OLD.LOCALTASKID; END"),
            QStringLiteral("CREATE TRIGGER TASKWORDS_INSERT AFTER INSERT ON TASKS "
                           "WHEN NEW.LOCALTASKID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKS') BEGIN "
                           "SELECT RAISE(ROLLBACK, 'a task is given a new local key'); END"),
            QStringLiteral(
                "CREATE TRIGGER TASKWORDS_UPDATE AFTER UPDATE OF LOCALTASKID, TITLE, BODY ON TASKS "
                "WHEN MIN(OLD.LOCALTASKID, NEW.LOCALTASKID) <= "
                "(SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKS') BEGIN "
                "DELETE FROM TASKWORDS WHERE docid = OLD.LOCALTASKID OR docid = NEW.LOCALTASKID; "
                "INSERT INTO TASKWORDS (docid, TITLE, BODY) "
                "SELECT NEW.LOCALTASKID, SEARCHTOKENS(NEW.TITLE), SEARCHTOKENS(NEW.BODY) "
                "WHERE NEW.LOCALTASKID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKS'); END"),
            QStringLiteral("CREATE TRIGGER TASKWORDS_DELETE AFTER DELETE ON TASKS "
                           "WHEN OLD.LOCALTASKID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKS') BEGIN "
                           "DELETE FROM TASKWORDS WHERE docid = OLD.LOCALTASKID; END"),
            QStringLiteral(
                "CREATE TRIGGER NOTESEARCH_INSERT AFTER INSERT ON TASKNOTES BEGIN "
                "INSERT OR REPLACE INTO NOTESEARCH (LOCALNOTEID, OWNERID, TASKID, NOTEID, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, NEW.OWNERID, NEW.TASKID, NEW.NOTEID, SEARCHFOLD(NEW.TASKNOTE)); "
                "END"),
            QStringLiteral(
                "CREATE TRIGGER NOTESEARCH_UPDATE AFTER UPDATE ON TASKNOTES BEGIN "
                "DELETE FROM NOTESEARCH WHERE LOCALNOTEID = OLD.LOCALNOTEID; "
                "INSERT OR REPLACE INTO NOTESEARCH (LOCALNOTEID, OWNERID, TASKID, NOTEID, TASKNOTE) "
                "VALUES (NEW.LOCALNOTEID, NEW.OWNERID, NEW.TASKID, NEW.NOTEID, SEARCHFOLD(NEW.TASKNOTE)); "
                "END"),
            QStringLiteral("CREATE TRIGGER NOTESEARCH_DELETE AFTER DELETE ON TASKNOTES BEGIN "
                           "DELETE FROM NOTESEARCH WHERE LOCALNOTEID = OLD.LOCALNOTEID; END"),
            QStringLiteral(
                "CREATE TRIGGER NOTEWORDS_INSERT AFTER INSERT ON TASKNOTES "
                "WHEN NEW.LOCALNOTEID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKNOTES') BEGIN "
                "SELECT RAISE(ROLLBACK, 'a note is given a new local key'); END"),
            QStringLiteral(
                "CREATE TRIGGER NOTEWORDS_UPDATE AFTER UPDATE OF LOCALNOTEID, TASKNOTE ON TASKNOTES "
                "WHEN MIN(OLD.LOCALNOTEID, NEW.LOCALNOTEID) <= "
                "(SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKNOTES') BEGIN "
                "DELETE FROM NOTEWORDS WHERE docid = OLD.LOCALNOTEID OR docid = NEW.LOCALNOTEID; "
                "INSERT INTO NOTEWORDS (docid, TASKNOTE) "
                "SELECT NEW.LOCALNOTEID, SEARCHTOKENS(NEW.TASKNOTE) "
                "WHERE NEW.LOCALNOTEID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKNOTES'); END"),
            QStringLiteral(
                "CREATE TRIGGER NOTEWORDS_DELETE AFTER DELETE ON TASKNOTES "
                "WHEN OLD.LOCALNOTEID <= (SELECT UPTO FROM WORDINDEX WHERE NAME = 'TASKNOTES') BEGIN "
                "DELETE FROM NOTEWORDS WHERE docid = OLD.LOCALNOTEID; END"),
        };
    default:
        return {};
    }
}

} // namespace LocalSchema
