/*
 * Each test starts from a fresh TaskListFixture that has three tasks and one note, and init
 * rebuilds it before every test. Two tests export the tasks that LoadExportTasks returns, as
 * iCalendar and as CSV, and read them back: libical parses the iCalendar, a Python icalendar
 * process is a second reader, and a small quote-aware loop splits the CSV. The other two tests run
 * the built plomo binary as a child process on the fixture's data folder, after resetting the
 * fixture's data object. They check its exit code and the files it writes, including status texts
 * in the language stored in the settings.
 */
#include "TaskListFixture.h"
#include "lang/LanguageTable.h"
#include "mainwindow/TaskExport.h"
#include "mainwindow/TaskListQuery.h"
#include "session/SignIn.h"
#include "session/TUserProfile.h"
#include "store/LocalDatabase.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <libical/ical.h>

// The tasks of both lists exported as iCalendar, parsed back with libical (and Python's icalendar
// where installed), and as CSV read back field by field.
class TestTaskExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void icalendarParsesBack();
    void csvReadsBack();
    void programExportsWithoutWindows();
    void programExportsTheLastSignedInUserInHisLanguage();

private:
    // Both lists' tasks for TaskListFixture::Me are read through the fixture's pooled queries.
    QList<ExportTask> tasks() { return LoadExportTasks(m_f->data->queries(), TaskListFixture::Me, 0); }

    std::unique_ptr<LanguageTable> m_languages;
    std::unique_ptr<TaskListFixture> m_f;
};

void TestTaskExport::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    // It is set once for every test. The last test switches to language 3 and back to 1.
    m_languages->setLanguage(1);
}

void TestTaskExport::init()
{
    m_f = std::make_unique<TaskListFixture>();
    using F = TaskListFixture;
    // The users get full names and e-mail addresses. The ñ in one last name shows that UTF-8
    // survives into the CN parameter and into the CSV's From field.
    m_f->data->database().exec(QStringLiteral("UPDATE USERLIST SET FIRSTNAME = 'Bruno', LASTNAME = 'Braña', "
                                              "EMAIL = 'bruno@example.org' WHERE USERID = 8"));
    m_f->data->database().exec(QStringLiteral("UPDATE USERLIST SET FIRSTNAME = 'Ana', LASTNAME = 'Alba', "
                                              "EMAIL = 'ana@example.org' WHERE USERID = 7"));
    // The subject holds a comma, quotes and a non-ASCII letter, and the body holds a line break, a
    // semicolon and a comma: the characters both formats have to escape or quote.
    m_f->arrive(301, 10, F::Bruno, F::Me, F::Me, true, 2, QStringLiteral("Informe, \"final\" año"), F::Me,
                QStringLiteral("Line one\nLine two; with a comma, too"));
    // Status 75 is the task that both exports are expected to leave out.
    m_f->arrive(302, 75, F::Me, F::Bruno, F::Bruno, true, 1, QStringLiteral("Killed in course"));
    m_f->arrive(303, 30, F::Me, F::Bruno, F::Bruno, true, 3, QStringLiteral("Working with Bruno"));
    // The note is expected back as the author's full name, a colon and the text.
    m_f->addNote(301, QStringLiteral("First remark, quoted \"here\""));
}

void TestTaskExport::icalendarParsesBack()
{
    const QByteArray ics = TasksToICalendar(tasks());
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    QVERIFY(calendar);
    QCOMPARE(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // libical marks parse problems as error properties, and counting zero of them means the file
    // parsed cleanly.
    QCOMPARE(icalcomponent_count_errors(calendar), 0);
    // Both lists: the killed task in course is left out, as the lists leave it out.
    QCOMPARE(icalcomponent_count_components(calendar, ICAL_VTODO_COMPONENT), 2);
    icalcomponent* todo = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(todo)), QStringLiteral("Informe, \"final\" año"));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_description(todo)),
             QStringLiteral("Line one\nLine two; with a comma, too"));
    // The UID is built from the task id, so the same task always exports the same UID.
    QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(todo)), QStringLiteral("plomo-task-301"));
    const icaltimetype due = icalcomponent_get_due(todo);
    QCOMPARE(QDate(due.year, due.month, due.day), QDate(2024, 3, 12));
    QCOMPARE(due.hour, 12);
    // Status 10 maps to NEEDS-ACTION here, and status 30 maps to IN-PROCESS below.
    QCOMPARE(icalcomponent_get_status(todo), ICAL_STATUS_NEEDSACTION);
    icalproperty* organizer = icalcomponent_get_first_property(todo, ICAL_ORGANIZER_PROPERTY);
    QVERIFY(organizer);
    // The organizer is the initiator's address as a mailto URI, with the full name in the CN
    // parameter.
    QCOMPARE(QString::fromUtf8(icalproperty_get_organizer(organizer)),
             QStringLiteral("mailto:bruno@example.org"));
    icalparameter* cn = icalproperty_get_first_parameter(organizer, ICAL_CN_PARAMETER);
    QVERIFY(cn);
    QCOMPARE(QString::fromUtf8(icalparameter_get_cn(cn)), QStringLiteral("Bruno Braña"));
    icalproperty* comment = icalcomponent_get_first_property(todo, ICAL_COMMENT_PROPERTY);
    QVERIFY(comment);
    QCOMPARE(QString::fromUtf8(icalproperty_get_comment(comment)),
             QStringLiteral("Ana Alba: First remark, quoted \"here\""));
    todo = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT);
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(todo)), QStringLiteral("Working with Bruno"));
    QCOMPARE(icalcomponent_get_status(todo), ICAL_STATUS_INPROCESS);
    icalcomponent_free(calendar);

    // A second, independent reader.
    // Debian's interpreter first: its icalendar is the packaged one.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess check;
    // The script reads the calendar from standard input and prints every VTODO summary, joined by
    // '|'.
    check.start(python, {QStringLiteral("-c"),
                         QStringLiteral("import sys, icalendar\n"
                                        "cal = icalendar.Calendar.from_ical(sys.stdin.buffer.read())\n"
                                        "print('|'.join(str(t['SUMMARY']) for t in cal.walk('VTODO')))\n")});
    check.write(ics);
    // Closing the write channel ends the script's read of standard input.
    check.closeWriteChannel();
    QVERIFY(check.waitForFinished(30000));
    const QString errors = QString::fromUtf8(check.readAllStandardError());
    // The test is skipped only when the module is missing. Any other failure shows up in the exit
    // code or the output.
    if (errors.contains(QLatin1String("No module named")))
        QSKIP("Python's icalendar is not installed");
    QCOMPARE(check.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()).trimmed(),
             QStringLiteral("Informe, \"final\" año|Working with Bruno"));
}

void TestTaskExport::csvReadsBack()
{
    const QByteArray csv = TasksToCsv(tasks());
    // A small RFC 4180 reader: quoted fields may hold commas, doubled quotes and line breaks.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const QString text = QString::fromUtf8(csv);
    // The loop is a state machine whose only state is whether the reader is inside quotes. A line
    // break inside quotes stays in the field, and only CRLF outside quotes ends a row.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote yields one quote, and ++i skips the second one.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote outside quotes opens quoting even in the middle of a field.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row.append(field);
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            row.append(field);
            field.clear();
            rows.append(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    QVERIFY(!quoted);
    // A leftover row or field would mean the last row was not closed with CRLF.
    QVERIFY(row.isEmpty() && field.isEmpty()); // the last row ends with CRLF
    // There are three rows: the header and the two exported tasks.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), (QStringList{"ID", "Status", "Due", "Subject", "Body", "From", "To", "Notes"}));
    QCOMPARE(rows.at(1).at(0), QStringLiteral("301"));
    // The due time is written as year-month-day, hours and minutes.
    QCOMPARE(rows.at(1).at(2), QStringLiteral("2024-03-12 12:00"));
    QCOMPARE(rows.at(1).at(3), QStringLiteral("Informe, \"final\" año"));
    QCOMPARE(rows.at(1).at(4), QStringLiteral("Line one\nLine two; with a comma, too"));
    QCOMPARE(rows.at(1).at(5), QStringLiteral("Bruno Braña"));
    QCOMPARE(rows.at(1).at(7), QStringLiteral("Ana Alba: First remark, quoted \"here\""));
    QCOMPARE(rows.at(2).at(3), QStringLiteral("Working with Bruno"));
}

void TestTaskExport::programExportsWithoutWindows()
{
    // A profile row and a remembered login are stored before the data object is reset.
    m_f->data->database().exec(
        QStringLiteral("INSERT INTO USERPROFILE (USERID, EMAIL) VALUES (7, 'ana@example.org')"));
    m_f->data->settings().SetDefaultLoginInfo(QStringLiteral("ana@example.org"), QStringLiteral("secret-1"));
    const QString folder = m_f->dataDir.path();
    // The folder and the settings root are read before the reset, because the child process is
    // pointed at both.
    const QByteArray settingsRoot = qgetenv("PLOMO_SETTINGS_ROOT");
    m_f->data.reset();

    QTemporaryDir out;
    const QString ics = out.filePath(QStringLiteral("tasks.ics"));
    const QString csv = out.filePath(QStringLiteral("tasks.csv"));
    QProcess plomo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display at all: the export must not need one.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), folder);
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), QString::fromUtf8(settingsRoot));
    plomo.setProcessEnvironment(env);
    // PLOMO_BIN_DIR is pasted onto "/plomo" as adjacent string literals.
    plomo.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"),
                {QStringLiteral("--export-ics"), ics, QStringLiteral("--export-csv"), csv});
    QVERIFY(plomo.waitForFinished(60000));
    QCOMPARE(plomo.exitCode(), 0);
    QFile icsFile(ics);
    QVERIFY(icsFile.open(QIODevice::ReadOnly));
    icalcomponent* calendar = icalparser_parse_string(icsFile.readAll().constData());
    QVERIFY(calendar);
    QCOMPARE(icalcomponent_count_components(calendar, ICAL_VTODO_COMPONENT), 2);
    icalcomponent_free(calendar);
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    QVERIFY(csvFile.readAll().contains("Working with Bruno"));

    // A missing file name is refused.
    plomo.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"), {QStringLiteral("--export-csv")});
    QVERIFY(plomo.waitForFinished(60000));
    QCOMPARE(plomo.exitCode(), 2);
}

// Regression: the command line wrote message keys ("sTN_NOTREADED") as statuses, and refused a
// user who had signed in without a remembered login, although --help promises the last one.
void TestTaskExport::programExportsTheLastSignedInUserInHisLanguage()
{
    m_f->data->database().exec(
        QStringLiteral("INSERT INTO USERPROFILE (USERID, EMAIL) VALUES (7, 'ana@example.org')"));
    // Off line, as the sign-in dialog signs in without the service: nothing is remembered.
    TUserProfile ana;
    ana.userId = TaskListFixture::Me;
    ana.email = QStringLiteral("ana@example.org");
    ana.password = QStringLiteral("secret-1");
    // The profile is saved and then signed in offline. The checks that follow confirm that no
    // default login was remembered, which is the case this test needs.
    m_f->data->signIn().SaveProfile(ana);
    QVERIFY(m_f->data->signIn().LoginOffline(ana.email, ana.password));
    QString remembered;
    QString password;
    m_f->data->settings().GetDefaultLoginInfo(remembered, password);
    QVERIFY(remembered.isEmpty());
    // Language 3 is stored in the settings for the child process. The expected status text is
    // taken in language 3, and the check that it differs from language 1 keeps the content check
    // from passing on the wrong language.
    m_f->data->settings().SetLanguageId(3);
    m_languages->setLanguage(3);
    const QString german = TaskListStatusText(10);
    m_languages->setLanguage(1);
    QVERIFY(german != TaskListStatusText(10));
    const QString folder = m_f->dataDir.path();
    m_f->data.reset();

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("tasks.csv"));
    QProcess plomo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PLOMO_DATA_DIR"), folder);
    // This process's settings root is passed on unchanged.
    env.insert(QStringLiteral("PLOMO_SETTINGS_ROOT"), QString::fromUtf8(qgetenv("PLOMO_SETTINGS_ROOT")));
    plomo.setProcessEnvironment(env);
    plomo.start(QStringLiteral(PLOMO_BIN_DIR "/plomo"), {QStringLiteral("--export-csv"), csv});
    QVERIFY(plomo.waitForFinished(60000));
    // On failure, the child's standard error becomes the message.
    QVERIFY2(plomo.exitCode() == 0, plomo.readAllStandardError().constData());
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(csvFile.readAll());
    // The status must appear as a whole field between commas.
    QVERIFY2(content.contains(QLatin1Char(',') + german + QLatin1Char(',')), qPrintable(content));
    // No message-key prefix may appear in any letter case.
    QVERIFY2(!content.contains(QLatin1String("sTN_"), Qt::CaseInsensitive), qPrintable(content));
}

QTEST_MAIN(TestTaskExport)
#include "tst_taskexport.moc"
