// Recurrences through the service: definitions stored and downloaded, tasks created on their
// deposit days (today fixed with PLOMO_SERVICE_TODAY) and received by both users, refusals.
#include "OpsWorld.h"

#include <QTest>

class TestRecurrences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void weeklyRuleCreatesTasksOnTheirDays();
    void weeklyRuleWithoutWeekdayIsKept();
    void refusals_data();
    void refusals();

private:
    ServiceClient::Fields rule(const OpsWorld::User& initiator, const OpsWorld::User& performer,
                               const QString& criteria2) const;
    ServiceClient::Answer save(const OpsWorld::User& as, const ServiceClient::Fields& fields);
    bool restartOn(const QString& today);
    // Due dates of the user's tasks with the title, in the order the service sends them.
    QList<QDateTime> dueDatesOf(const OpsWorld::User& user, const QString& title);

    OpsWorld m_world;
};

void TestRecurrences::initTestCase()
{
    // Set before start() so that the service reads this date as today. The rule's start and first
    // due day fall on it.
    qputenv("PLOMO_SERVICE_TODAY", "2030-03-04"); // a Monday
    QString error;
    QVERIFY2(m_world.start({QStringLiteral("ana"), QStringLiteral("bob"), QStringLiteral("cid")}, &error),
             qPrintable(error));
    QVERIFY(m_world.relate(m_world.user(0), m_world.user(1)));
}

void TestRecurrences::cleanupTestCase()
{
    // Clears the fixed date so it does not carry past this suite.
    qunsetenv("PLOMO_SERVICE_TODAY");
}

// Weekly every week on the mask in CRITERIA2, due at 17:00, created two days ahead, three tasks.
ServiceClient::Fields TestRecurrences::rule(const OpsWorld::User& initiator, const OpsWorld::User& performer,
                                            const QString& criteria2) const
{
    // TITLE must stay the fourth entry, because weeklyRuleWithoutWeekdayIsKept overwrites
    // fields[3]. DUETIME carries only a time of day, with a placeholder date. ENDTYPE 2 with
    // REPETITIONS 3 is what the tests expect to stop after three tasks: tasks are still created
    // after ENDDATE, which equals the start. DEPOSITDAYSBEFORE 2 means Thursday the 7th's task
    // appears on Tuesday the 5th.
    return {{QStringLiteral("INITIATORID"), initiator.idText()},
            {QStringLiteral("PERFORMERID"), performer.idText()},
            {QStringLiteral("TASKSTATUS"), QStringLiteral("0")},
            {QStringLiteral("TITLE"), QStringLiteral("Weekly report")},
            {QStringLiteral("DUETIME"), QStringLiteral("1899/12/30 17:00:00")},
            {QStringLiteral("MINUTESTOSPEND"), QStringLiteral("30")},
            {QStringLiteral("HOURSTOSPEND"), QStringLiteral("1")},
            {QStringLiteral("BODY"), QStringLiteral("Figures of the week")},
            {QStringLiteral("RESULTCONTROL"), QStringLiteral("3")},
            {QStringLiteral("RESULTACTION"), QStringLiteral("0")},
            {QStringLiteral("RESULTNOTIFY"), QStringLiteral("0")},
            {QStringLiteral("FRECUENCY"), QStringLiteral("2")},
            {QStringLiteral("CRITERIA1"), QStringLiteral("1")},
            {QStringLiteral("CRITERIA2"), criteria2},
            {QStringLiteral("CRITERIA3"), QStringLiteral("0")},
            {QStringLiteral("CRITERIA4"), QStringLiteral("0")},
            {QStringLiteral("DATESTART"), QStringLiteral("2030/03/04 00:00:00")},
            {QStringLiteral("ENDTYPE"), QStringLiteral("2")},
            {QStringLiteral("REPETITIONS"), QStringLiteral("3")},
            {QStringLiteral("ENDDATE"), QStringLiteral("2030/03/04 00:00:00")},
            {QStringLiteral("RECURRENCYSTRING"), QStringLiteral("Each 1 weeks on: Monday, Thursday")},
            {QStringLiteral("DEPOSITDAYSBEFORE"), QStringLiteral("2")},
            {QStringLiteral("NOTIFYEMAIL"), QString()}};
}

ServiceClient::Answer TestRecurrences::save(const OpsWorld::User& as, const ServiceClient::Fields& fields)
{
    // Saving goes through a multipart post to savenewtaskrecurrence with the acting user's token.
    return m_world.client().postMultipart(QStringLiteral("savenewtaskrecurrence"), fields, as.token);
}

bool TestRecurrences::restartOn(const QString& today)
{
    // The date must be in the environment before the restart, because the restarted service reads
    // it when it starts. The return value is restart()'s success.
    qputenv("PLOMO_SERVICE_TODAY", today.toLatin1());
    return m_world.restart();
}

QList<QDateTime> TestRecurrences::dueDatesOf(const OpsWorld::User& user, const QString& title)
{
    // Tasks keep the order the service sends them in, and only rows with the given title count.
    const DataPacket tasks = m_world.tasksOf(user);
    QList<QDateTime> dates;
    for (int i = 0; i < tasks.rowCount(); ++i) {
        if (tasks.text(i, u"TITLE") == title)
            dates.append(tasks.dateTime(i, u"DUEDATE"));
    }
    return dates;
}

void TestRecurrences::weeklyRuleCreatesTasksOnTheirDays()
{
    const OpsWorld::User& ana = m_world.user(0);
    const OpsWorld::User& bob = m_world.user(1);
    // Due dates are built in UTC at 17:00, the rule's DUETIME, so that they compare with the
    // downloaded DUEDATE.
    const auto due = [](int day) { return QDateTime(QDate(2030, 3, day), QTime(17, 0), Qt::UTC); };
    const QString title = QStringLiteral("Weekly report");

    // Monday 4 March: the task due that day is created at once; Thursday's waits for Tuesday.
    const auto saved = save(ana, rule(ana, bob, QStringLiteral("9")));
    QCOMPARE(saved.status, 200);
    const qint64 recId = saved.rows().integer(0, u"RECID");
    QVERIFY(recId > 0);
    // DTSTAMP is a 14-character stamp. Stamps of fixed width let the later checks compare them as
    // plain strings with >.
    QCOMPARE(saved.rows().text(0, u"DTSTAMP").size(), 14);
    QCOMPARE(dueDatesOf(bob, title), QList<QDateTime>({due(4)}));
    // The initiator receives the created task as well as the performer.
    QCOMPARE(dueDatesOf(ana, title), QList<QDateTime>({due(4)}));
    const DataPacket bobTasks = m_world.tasksOf(bob);
    // The rule itself is stored with TASKSTATUS 0, but the task created from it starts at 10,
    // unread by Bob, and copies the rule's initiator, hours and result control.
    QCOMPARE(bobTasks.integer(0, u"TASKSTATUS"), 10);
    QCOMPARE(bobTasks.integer(0, u"PERFORMERREAD"), 0);
    QCOMPARE(bobTasks.integer(0, u"INITIATORID"), ana.id);
    QCOMPARE(bobTasks.integer(0, u"HOURSTOSPEND"), 1);
    QCOMPARE(bobTasks.integer(0, u"RESULTCONTROL"), 3);
    DataPacket recurrences = m_world.call(ana, QStringLiteral("getnewtaskrecurrences")).rows();
    QCOMPARE(recurrences.rowCount(), 1);
    // The next task after Monday the 4th is Thursday the 7th.
    QCOMPARE(recurrences.dateTime(0, u"NEXTTASKDATE"), due(7));
    QCOMPARE(recurrences.text(0, u"RECURRENCYSTRING"), QStringLiteral("Each 1 weeks on: Monday, Thursday"));
    QVERIFY(m_world.call(bob, QStringLiteral("getnewtaskrecurrences")).body.isEmpty()); // not his recurrence

    // Tuesday: the performer's getlastchange brings Thursday's task; then Saturday brings Monday's,
    // the third and last, and the rule has no next date any more.
    QVERIFY(restartOn(QStringLiteral("2030-03-05")));
    // This stamp predates every change the restarts produce, so a later last change compares
    // greater.
    const QString before = recurrences.text(0, u"DTSTAMP");
    // QTRY_VERIFY keeps polling because Thursday's task appears only after Bob's getlastchange
    // runs on the new day.
    QTRY_VERIFY(m_world.lastChange(bob) > before);
    QCOMPARE(dueDatesOf(bob, title), QList<QDateTime>({due(4), due(7)}));
    QVERIFY(restartOn(QStringLiteral("2030-03-09")));
    // The stamp compared is still the one from before Tuesday. The condition therefore holds once
    // the call returns, and it is the call on Saturday that lets the service create Monday the
    // 11th's task.
    QTRY_VERIFY(m_world.lastChange(bob) > before);
    QCOMPARE(dueDatesOf(bob, title), QList<QDateTime>({due(4), due(7), due(11)}));
    QCOMPARE(dueDatesOf(ana, title), QList<QDateTime>({due(4), due(7), due(11)}));
    // Asking only for recurrences changed since the earlier stamp still returns the rule, because
    // creating the last task changed it.
    recurrences =
        m_world
            .call(ana, QStringLiteral("getnewtaskrecurrences"), {{QStringLiteral("LASTSYNCHROTS"), before}})
            .rows();
    QCOMPARE(recurrences.rowCount(), 1);
    // After the third repetition the rule has no next date.
    QVERIFY(recurrences.isNull(0, u"NEXTTASKDATE"));
    // A week on, a further getlastchange creates nothing: the count stays at three.
    QVERIFY(restartOn(QStringLiteral("2030-03-16")));
    m_world.lastChange(bob);
    QCOMPARE(dueDatesOf(bob, title).size(), 3);

    // An edit to every day keeps the count of tasks already created; a deletion leaves the
    // default download.
    const auto change = [&](const QString& status) {
        ServiceClient::Fields fields = rule(ana, bob, QStringLiteral("127"));
        fields.prepend({QStringLiteral("RECID"), QString::number(recId)});
        for (auto& [name, value] : fields) {
            if (name == QLatin1String("TASKSTATUS"))
                value = status;
        }
        return m_world.client().postMultipart(QStringLiteral("updatetaskrecurrences"), fields, ana.token);
    };
    // Status 0 keeps the rule live. Its repetitions are already used up, so switching to every day
    // creates no new task.
    const auto edited = change(QStringLiteral("0"));
    QCOMPARE(edited.status, 200);
    QVERIFY(edited.rows().text(0, u"DTSTAMP") > before);
    QVERIFY(restartOn(QStringLiteral("2030-03-17")));
    m_world.lastChange(bob);
    QCOMPARE(dueDatesOf(bob, title).size(), 3);
    QCOMPARE(m_world.call(ana, QStringLiteral("getnewtaskrecurrences")).rows().rowCount(), 1);
    // Status 75 deletes the rule, after which the default download is empty.
    QCOMPARE(change(QStringLiteral("75")).status, 200);
    QVERIFY(m_world.call(ana, QStringLiteral("getnewtaskrecurrences")).body.isEmpty());
}

void TestRecurrences::weeklyRuleWithoutWeekdayIsKept()
{
    const OpsWorld::User& ana = m_world.user(0);
    // A self-assigned weekly rule with an empty weekday mask.
    ServiceClient::Fields fields = rule(ana, ana, QStringLiteral("0"));
    fields[3].second = QStringLiteral("No weekday");
    const auto saved = save(ana, fields);
    QCOMPARE(saved.status, 200);
    const DataPacket rows = m_world.call(ana, QStringLiteral("getnewtaskrecurrences")).rows();
    int found = -1;
    // The download can hold other recurrences, so the saved one is found by its RECID.
    for (int i = 0; i < rows.rowCount(); ++i) {
        if (rows.integer(i, u"RECID") == saved.rows().integer(0, u"RECID"))
            found = i;
    }
    QVERIFY(found >= 0);
    // The rule is stored but has no next date, and no task exists with its title.
    QVERIFY(rows.isNull(found, u"NEXTTASKDATE"));
    QCOMPARE(dueDatesOf(ana, QStringLiteral("No weekday")).size(), 0);
}

void TestRecurrences::refusals_data()
{
    // asUser, initiator and performer are indexes into the started users: 0 Ana, 1 Bob, 2 Cid.
    QTest::addColumn<int>("asUser");
    QTest::addColumn<int>("initiator");
    QTest::addColumn<int>("performer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");
    // Cid was never related to Ana, so he cannot be her performer. A field name of "" matches no
    // entry, so the definition goes out unchanged.
    QTest::newRow("performer not a co-worker -> 403") << 0 << 0 << 2 << ""
                                                      << "" << 403;
    // Ana saving a rule that names Bob as initiator.
    QTest::newRow("in another user's name -> 403") << 0 << 1 << 0 << ""
                                                   << "" << 403;
    QTest::newRow("unknown pattern -> 400") << 0 << 0 << 1 << "FRECUENCY"
                                            << "9" << 400;
    QTest::newRow("non-numeric criterion -> 400") << 0 << 0 << 1 << "CRITERIA2"
                                                  << "x" << 400;
    // A null value makes refusals() remove the field instead of setting it.
    QTest::newRow("missing start -> 400") << 0 << 0 << 1 << "DATESTART" << QString() << 400;
    QTest::newRow("malformed due time -> 400") << 0 << 0 << 1 << "DUETIME"
                                               << "5 pm" << 400;
    QTest::newRow("repetitions out of range -> 400") << 0 << 0 << 1 << "REPETITIONS"
                                                     << "100" << 400;
    QTest::newRow("status neither 0 nor 75 -> 400") << 0 << 0 << 1 << "TASKSTATUS"
                                                    << "30" << 400;
}

void TestRecurrences::refusals()
{
    QFETCH(int, asUser);
    QFETCH(int, initiator);
    QFETCH(int, performer);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, status);
    // The base rule with mask "1" is valid, so each row's single change is what gets refused.
    ServiceClient::Fields fields =
        rule(m_world.user(initiator), m_world.user(performer), QStringLiteral("1"));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].first == field) {
            // Only the first entry with the name is changed or removed, and the loop stops there.
            if (value.isNull())
                fields.removeAt(i);
            else
                fields[i].second = value;
            break;
        }
    }
    const OpsWorld::User& as = m_world.user(asUser);
    // The download is the same before and after, so a refused save stored nothing visible.
    const QByteArray before = m_world.call(as, QStringLiteral("getnewtaskrecurrences")).body;
    QCOMPARE(save(as, fields).status, status);
    QCOMPARE(m_world.call(as, QStringLiteral("getnewtaskrecurrences")).body, before);

    // The same definition as a change of someone else's recurrence is refused before anything else.
    const qint64 ana = m_world.user(0).id;
    const DataPacket own = m_world.call(m_world.user(0), QStringLiteral("getnewtaskrecurrences")).rows();
    // Applies only to rows sent as Ana, and needs one of her recurrences to exist, such as the one
    // left by weeklyRuleWithoutWeekdayIsKept.
    if (own.rowCount() > 0 && asUser == 0) {
        // Ana's own RECID is sent by Bob with INITIATORID set to him, and is refused with 403 even
        // though the row's bad field would otherwise give 400.
        fields.prepend({QStringLiteral("RECID"), QString::number(own.integer(0, u"RECID"))});
        for (auto& [name, v] : fields) {
            if (name == QLatin1String("INITIATORID"))
                v = m_world.user(1).idText();
        }
        QCOMPARE(m_world.client()
                     .postMultipart(QStringLiteral("updatetaskrecurrences"), fields, m_world.user(1).token)
                     .status,
                 403);
        // The recurrence chosen is still Ana's own.
        QCOMPARE(own.integer(0, u"INITIATORID"), ana);
    }
}

QTEST_GUILESS_MAIN(TestRecurrences)
#include "tst_recurrences.moc"
