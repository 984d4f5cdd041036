// The task window's buttons per status and side, and the checks of a typed result.
#include "support/TaskMoveCases.h"
#include "tasks/TaskWindowRules.h"

#include <QTemporaryDir>
#include <QTest>

// Each _data slot fills the rows that its test slot runs once per row. These tests call the rules
// directly and need no window and no service.
class TestTaskWindowRules : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data();
    void buttons();
    void buttonsFollowTheMoves_data();
    void buttonsFollowTheMoves();
    void resultChecks_data();
    void resultChecks();
};

namespace {
constexpr int I = 1; // initiator
constexpr int P = 2; // performer
} // namespace

// A row gives the status, the performer's id, the read flag and the viewing user, then the caption
// key and the expected enabling of each button.
void TestTaskWindowRules::buttons_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("performer");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("me");
    QTest::addColumn<QString>("positive");
    QTest::addColumn<bool>("positiveEnabled");
    QTest::addColumn<QString>("negative");
    QTest::addColumn<bool>("negativeEnabled");

    QTest::newRow("10, performer -> acknowledge, more time")
        << 10 << P << false << P << "stACKNOWLEDGE" << true << "stMORETIMEINFO" << true;
    QTest::newRow("10, initiator -> nothing enabled")
        << 10 << P << true << I << "stACKNOWLEDGE" << false << "stMORETIMEINFO" << false;
    QTest::newRow("30, performer -> complete, more time")
        << 30 << P << true << P << "stCOMPLETE" << true << "stMORETIMEINFO" << true;
    // An initiator who has not read the task still gets an enabled Acknowledge at 30.
    QTest::newRow("30, initiator unread -> acknowledge enabled, grant disabled")
        << 30 << P << false << I << "stACKNOWLEDGE" << true << "stGRANT" << false;
    QTest::newRow("30 to oneself -> complete, grant enabled")
        << 30 << I << true << I << "stCOMPLETE" << true << "stGRANT" << true;
    QTest::newRow("40, initiator -> ok, reject")
        << 40 << P << true << I << "stACCEPT" << true << "stREJECT" << true;
    QTest::newRow("40, performer -> waits")
        << 40 << P << true << P << "stACCEPT" << false << "stREJECT" << false;
    QTest::newRow("50, initiator -> close, reject")
        << 50 << P << true << I << "stCLOSE" << true << "stREJECT" << true;
    QTest::newRow("50 to oneself -> close, reject disabled")
        << 50 << I << true << I << "stCLOSE" << true << "stREJECT" << false;
    QTest::newRow("60, performer -> complete, more time")
        << 60 << P << true << P << "stCOMPLETE" << true << "stMORETIMEINFO" << true;
    // At 75, Close is offered even to the performer of an unread task.
    QTest::newRow("75 -> close for anyone, reject never")
        << 75 << P << false << P << "stCLOSE" << true << "stREJECT" << false;
    // Statuses 0 and 80 enable neither button, whatever the captions are.
    QTest::newRow("0 -> no move") << 0 << P << true << I << "stCLOSE" << false << "stREJECT" << false;
    QTest::newRow("80 -> no move") << 80 << P << true << I << "stCLOSE" << false << "stREJECT" << false;
}

void TestTaskWindowRules::buttons()
{
    QFETCH(int, status);
    QFETCH(int, performer);
    QFETCH(bool, read);
    QFETCH(int, me);
    QFETCH(QString, positive);
    QFETCH(bool, positiveEnabled);
    QFETCH(QString, negative);
    QFETCH(bool, negativeEnabled);

    TaskFacts task;
    // The id only has to be some nonzero number here.
    task.taskId = 7;
    task.status = status;
    task.initiatorId = I;
    task.performerId = performer;
    task.read = read;
    const TaskButtons buttons = TaskWindowRules::Buttons(task, me);
    QCOMPARE(buttons.positive.captionKey, positive);
    // A button counts as enabled only when it also carries a move. An enabled button with
    // TaskMove::None counts as disabled.
    QCOMPARE(buttons.positive.enabled && buttons.positive.move != TaskMove::None, positiveEnabled);
    QCOMPARE(buttons.negative.captionKey, negative);
    QCOMPARE(buttons.negative.enabled && buttons.negative.move != TaskMove::None, negativeEnabled);
}

// The rows come from the shared table of task moves. A move is expected on a button unless its
// client column says Refused.
void TestTaskWindowRules::buttonsFollowTheMoves_data()
{
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("performer");
    QTest::addColumn<int>("me");
    QTest::addColumn<bool>("allowed");

    using TaskMoveCases::Act;
    for (const TaskMoveCases::Case& move : TaskMoveCases::Cases) {
        // The kill has its own action; the opening shows as "Acknowledge" on a new task only.
        if (move.act == Act::Kill || (move.act == Act::Open && move.from != 10))
            continue;
        // A task to oneself has the initiator as its performer.
        const int performer = move.side == TaskMoveCases::Side::Oneself ? I : P;
        // The viewing user is the performer only on the performer's side. Both the initiator's
        // side and the oneself side view as I.
        const int me = move.side == TaskMoveCases::Side::Performer ? P : I;
        QTest::newRow(move.name) << int(move.act) << move.from << performer << me
                                 << (move.client != TaskMoveCases::Refused);
    }
}

// A move the rules make is offered by an enabled button of a window opened on a read task; a move
// they refuse is on no enabled button.
void TestTaskWindowRules::buttonsFollowTheMoves()
{
    QFETCH(int, act);
    QFETCH(int, status);
    QFETCH(int, performer);
    QFETCH(int, me);
    QFETCH(bool, allowed);

    using TaskMoveCases::Act;
    // Each act maps to the move its button would carry. Kill gives None, but kill rows were
    // already skipped in the data.
    const TaskMove wanted = [act] {
        switch (Act(act)) {
        case Act::Open:
            return TaskMove::SaveAndClose;
        case Act::MoreTime:
            return TaskMove::RequestMoreTime;
        case Act::Complete:
            return TaskMove::Complete;
        case Act::Accept:
            return TaskMove::AcceptProposal;
        case Act::Redefine:
            return TaskMove::Redefine;
        case Act::Grant:
            return TaskMove::GrantTime;
        case Act::Close:
            return TaskMove::CloseTask;
        case Act::Reject:
            return TaskMove::RejectCompletion;
        case Act::Kill:
            break;
        }
        return TaskMove::None;
    }();
    TaskFacts task;
    task.taskId = 7;
    task.status = status;
    task.initiatorId = I;
    task.performerId = performer;
    // The task is read, because an unread task changes the buttons, such as the initiator's
    // Acknowledge at 30.
    task.read = true;
    const TaskButtons buttons = TaskWindowRules::Buttons(task, me);
    bool offered = false;
    for (const TaskButton& button : {buttons.positive, buttons.negative})
        offered = offered || (button.move == wanted && button.enabled);
    QCOMPARE(offered, allowed);
}

void TestTaskWindowRules::resultChecks_data()
{
    // The data rows run after this function returns. A static folder keeps the file alive for
    // them.
    static QTemporaryDir dir;
    // The file holds one byte, so it exists and is not empty.
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("x");
    out.close();

    // The kind follows the row names: 1 integer, 2 decimal, 3 text, 4 file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("error");

    // An empty error key means the value is taken.
    const QString ok;
    QTest::newRow("integer -12 -> taken") << 1 << "-12"
                                          << "en_US" << ok;
    // Ten digits are the most an integer result may have. The next row shows that eleven are
    // refused.
    QTest::newRow("integer of 10 digits -> taken") << 1 << "1234567890"
                                                   << "en_US" << ok;
    QTest::newRow("integer of 11 digits -> refused") << 1 << "12345678901"
                                                     << "en_US"
                                                     << "stEXMSGINVALIDINTEGER";
    QTest::newRow("lone minus -> refused") << 1 << "-"
                                           << "en_US"
                                           << "stEXMSGINVALIDINTEGER";
    QTest::newRow("1-2 -> refused") << 1 << "1-2"
                                    << "en_US"
                                    << "stEXMSGINVALIDINTEGER";
    QTest::newRow("integer 1.5 -> refused") << 1 << "1.5"
                                            << "en_US"
                                            << "stEXMSGINVALIDINTEGER";
    QTest::newRow("decimal 3.25 in English -> taken") << 2 << "3.25"
                                                      << "en_US" << ok;
    QTest::newRow("decimal 3,25 in German -> taken") << 2 << "3,25"
                                                     << "de_DE" << ok;
    // In German, the point is a group separator, so 3.25 is refused rather than read as another
    // number.
    QTest::newRow("decimal 3.25 in German -> refused (a group separator)") << 2 << "3.25"
                                                                           << "de_DE"
                                                                           << "stEXMSGINVALIDDECIMAL";
    QTest::newRow("decimal 1,5 in English -> refused, not read as 15") << 2 << "1,5"
                                                                       << "en_US"
                                                                       << "stEXMSGINVALIDDECIMAL";
    QTest::newRow("decimal with two points -> refused") << 2 << "1.2.3"
                                                        << "en_US"
                                                        << "stEXMSGINVALIDDECIMAL";
    // 255 characters are taken and 256 are refused. This row and the next mark the limit.
    QTest::newRow("text of 255 -> taken") << 3 << QString(255, QLatin1Char('a')) << "en_US" << ok;
    QTest::newRow("text of 256 -> refused") << 3 << QString(256, QLatin1Char('a')) << "en_US"
                                            << "stEXMSGTEXTTOOLONG";
    QTest::newRow("existing file -> taken") << 4 << file << "en_US" << ok;
    QTest::newRow("missing file -> refused") << 4 << file + QStringLiteral(".gone") << "en_US"
                                             << "stEXMSGNOVALIDFILE";
    // A folder that exists is still not a file and is refused.
    QTest::newRow("folder -> refused") << 4 << dir.path() << "en_US"
                                       << "stEXMSGNOVALIDFILE";
    // An empty value is refused with its own key, apart from the text length check.
    QTest::newRow("empty -> refused") << 3 << QString() << "en_US"
                                      << "stEMPTYRESULT";
}

void TestTaskWindowRules::resultChecks()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, locale);
    QFETCH(QString, error);
    // The locale is made from the row's name, so the decimal rows do not depend on the machine's
    // locale.
    QCOMPARE(TaskWindowRules::ResultError(kind, value, QLocale(locale)), error);
}

// The rules need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestTaskWindowRules)
#include "tst_taskwindowrules.moc"
