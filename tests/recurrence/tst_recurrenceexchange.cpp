// Recurrence rows between two mirrors of one user and the real service: a received row replaces
// the local one with its next date, and an edit saved while a download waits is kept and sent.
#include "lang/SyncProgress.h"
#include "recurrence/RecurrenceRows.h"
#include "support/ServiceProcess.h"
#include "support/client/ClientPair.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The wait popup of a window: while it shows a text, window events run, and one of them saves.
class SavingPopup : public SyncProgress
{
public:
    std::function<void()> onText;
    void SetWaitPopupText(const QString&) override
    {
        if (onText)
            std::exchange(onText, {})();
    }
};

RecurrenceRecord everyTuesday(int performerId, const QString& title)
{
    RecurrenceRecord r;
    r.performerId = performerId;
    r.title = title;
    r.body = title;
    r.dueTime = QDateTime(QDate(1899, 12, 30), QTime(17, 0), Qt::UTC);
    r.codes = RecurrenceCodes{2, 1, 2, 0, 0};
    r.dateStart = QDateTime(QDate(2030, 3, 4), QTime(0, 0), Qt::UTC);
    r.endDate = r.dateStart;
    r.description = QStringLiteral("Each 1 weeks on: Tuesday");
    return r;
}

void sync(ClientCore& client)
{
    client.cycle().Synchronize(false);
}

} // namespace

class TestRecurrenceExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("PLOMO_SERVICE_TODAY", "2030-03-04");
        QVERIFY2(m_service.start(), qPrintable(m_service.output()));
        qunsetenv("PLOMO_SERVICE_TODAY");
    }
    void downloadReplacesRowsButKeepsAnEditNotSent();

private:
    ServiceProcess m_service;
};

void TestRecurrenceExchange::downloadReplacesRowsButKeepsAnEditNotSent()
{
    auto [ana, bob] = ClientPair::create(m_service, QStringLiteral("x"));
    RecurrenceRows anaRows(ana->data().queries(), ana->data().session());
    const qint64 local = anaRows.insert(everyTuesday(bob->me(), QStringLiteral("weekly report")));
    sync(*ana);
    const QString row = QStringLiteral("SELECT %2 FROM TASKRECURRENCES WHERE LOCALRECID = %1").arg(local);
    const int recId = ana->count(row.arg(QStringLiteral("RECID")));
    QVERIFY(recId > 0);

    // Ana's second computer: the recurrence arrives with the date the service computed, and an
    // edit there comes back to the first one, replacing its row.
    // A computer of its own keeps its own settings (and so its own last synchronisation stamp).
    QTemporaryDir laptopSettings;
    const QByteArray settingsRoot = qgetenv("PLOMO_SETTINGS_ROOT");
    qputenv("PLOMO_SETTINGS_ROOT", laptopSettings.path().toUtf8());
    ClientCore laptop(m_service.baseUrl().toString(), QStringLiteral("ax@pair.plomo"), ClientPair::Password);
    qputenv("PLOMO_SETTINGS_ROOT", settingsRoot);
    sync(laptop);
    const QString byRecId =
        QStringLiteral("SELECT %2 FROM TASKRECURRENCES WHERE OWNERID = %ME AND RECID = %1");
    QCOMPARE(laptop.value(byRecId.arg(recId).arg(QStringLiteral("TITLE"))).toString(),
             QStringLiteral("weekly report"));
    QVERIFY(!laptop.value(byRecId.arg(recId).arg(QStringLiteral("NEXTTASKDATE"))).isNull());
    RecurrenceRows laptopRows(laptop.data().queries(), laptop.data().session());
    std::optional<RecurrenceRecord> onLaptop =
        laptopRows.read(laptop.count(byRecId.arg(recId).arg(QStringLiteral("LOCALRECID"))));
    QVERIFY(onLaptop);
    onLaptop->title = QStringLiteral("renamed on the laptop");
    laptopRows.update(*onLaptop);
    sync(laptop);

    sync(*ana);
    QCOMPARE(ana->count(QStringLiteral("SELECT COUNT(*) FROM TASKRECURRENCES WHERE RECID = %1").arg(recId)),
             1);
    QCOMPARE(ana->value(byRecId.arg(recId).arg(QStringLiteral("TITLE"))).toString(),
             QStringLiteral("renamed on the laptop"));
    QVERIFY(!ana->value(byRecId.arg(recId).arg(QStringLiteral("NEXTTASKDATE"))).isNull());

    // The laptop changes it again; while Ana's download of it waits, she saves her own edit.
    onLaptop->title = QStringLiteral("renamed twice on the laptop");
    laptopRows.update(*onLaptop);
    sync(laptop);
    SavingPopup popup;
    bool saved = false;
    ana->cycle().setProgress(&popup);
    ana->cycle().setRequestObserver([&](const QString& path) {
        if (path.contains(QLatin1String("getnewtaskrecurrences")))
            popup.onText = [&] {
                std::optional<RecurrenceRecord> mine =
                    anaRows.read(ana->count(byRecId.arg(recId).arg(QStringLiteral("LOCALRECID"))));
                mine->title = QStringLiteral("Ana's own edit");
                anaRows.update(*mine);
                saved = true;
            };
    });
    sync(*ana);
    ana->cycle().setProgress(nullptr);
    ana->cycle().setRequestObserver({});
    QVERIFY(saved);
    QCOMPARE(ana->value(byRecId.arg(recId).arg(QStringLiteral("TITLE"))).toString(),
             QStringLiteral("Ana's own edit"));
    QCOMPARE(ana->count(byRecId.arg(recId).arg(QStringLiteral("MODIFIED"))), 1);

    // The next cycle sends it, and the laptop receives it.
    sync(*ana);
    QCOMPARE(ana->count(byRecId.arg(recId).arg(QStringLiteral("MODIFIED"))), 0);
    sync(laptop);
    QCOMPARE(laptop.value(byRecId.arg(recId).arg(QStringLiteral("TITLE"))).toString(),
             QStringLiteral("Ana's own edit"));
}

QTEST_GUILESS_MAIN(TestRecurrenceExchange)
#include "tst_recurrenceexchange.moc"
