// Whether the main window's texts fit, in every language, at the window's minimum size: the
// lists' headers and cells, the title labels, and the quick task panel's prompt, captions,
// buttons and fields. The real window is wired by the program's own function and drawn offscreen.
#include "lang/LanguageTable.h"
#include "mainwindow/TaskListQuery.h"
#include "mainwindow/windows/TaskListModel.h"
#include "session/Clock.h"
#include "settings/uRegistryInfo.h"
#include "store/TADOQueryPool.h"
#include "support/windows/AlertRig.h"
#include "util/DayCount.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeView>

namespace {

// Me is the user id of the signed-in profile and the owner of every inserted row. Bruno is the
// only coworker, so the tasks that Me hands to Bruno fill the lower list.
constexpr int Me = 7;
constexpr int Bruno = 8;

// Wednesday 10 September 2031, noon at GMT: September has the longest German month abbreviation.
std::shared_ptr<FixedClock> fixedClock()
{
    // A fixed UTC instant makes each due offset given to arrive, and the time-left text derived
    // from it, the same on every run and on every machine time zone.
    return std::make_shared<FixedClock>(QDateTime(QDate(2031, 9, 10), QTime(12, 0), Qt::UTC), 0);
}

// What a text needs beyond its advance in an item view's cell.
int cellMargin(const QWidget* view)
{
    // The focus frame margin plus one pixel, taken on both sides. For example, a margin of 1 adds
    // 2 * (1 + 1) = 4 pixels to a cell text's advance in checkList.
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
}

QString withoutMnemonic(QString text)
{
    // Each ampersand not followed by another is dropped, so "&Save" measures as "Save". In "A&&B"
    // the first ampersand is kept by the lookahead and the second is dropped, which leaves "A&B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

// The test is data-driven: initTestCase runs once, then textsFitAtTheMinimumSize runs once per
// language row, each time with a fresh client and window.
class TestMainWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsFitAtTheMinimumSize_data();
    void textsFitAtTheMinimumSize();

private:
    void signInLocally(AlertClient& client);
    void arrive(AlertClient& client, int taskId, int status, int initiator, int performer, int turn,
                bool read, double dueInDays);
    void checkList(const QTreeView* list);
    void checkFits(const QWidget* widget, const QString& text, int room);

    // Its path is exported as PLOMO_SETTINGS_ROOT. The directory is deleted when the test object
    // is destroyed.
    QTemporaryDir m_settings;
    // It is shared by all rows, and each row switches it to that row's language.
    std::unique_ptr<LanguageTable> m_languages;
};

void TestMainWindowFit::initTestCase()
{
    // This is set first, before the language table or any client exists in this process, so every
    // later reader of the variable sees the temporary folder.
    qputenv("PLOMO_SETTINGS_ROOT", m_settings.path().toUtf8());
    m_languages = std::make_unique<LanguageTable>();
}

void TestMainWindowFit::signInLocally(AlertClient& client)
{
    // The session is filled in directly, with no sign-in: the profile becomes Me and the coworker
    // list holds only Bruno.
    Session& session = client.data().session();
    session.Profile.userId = Me;
    session.Profile.firstName = QStringLiteral("Ana");
    session.Profile.lastName = QStringLiteral("Alba");
    session.Coworkers = {
        TUserContactItem{0, 0, QStringLiteral("Bruno"), {}, {}, QStringLiteral("Bastos"), {}, Bruno}};
    // The user id is set before LoadUserSettings, so the settings that get loaded are Me's.
    client.data().settings().SetUserId(Me);
    client.data().settings().LoadUserSettings();
    // Both users get a row in Me's USERLIST. Bruno's three-letter initials put a longer value into
    // the list cells.
    for (const auto& [userId, initials] : {std::pair{Me, "AA"}, std::pair{Bruno, "BBW"}}) {
        PooledQuery insert = client.data().queries().AcquireQuery(QStringLiteral(
            "INSERT INTO USERLIST (OWNERUSERID, USERID, INITIALS) VALUES (:OWNER, :USERID, :INITIALS)"));
        insert->bind(u"OWNER", Me).bind(u"USERID", userId).bind(u"INITIALS", QString::fromLatin1(initials));
        insert->execute();
    }
}

void TestMainWindowFit::arrive(AlertClient& client, int taskId, int status, int initiator, int performer,
                               int turn, bool read, double dueInDays)
{
    PooledQuery insert = client.data().queries().AcquireQuery(QStringLiteral(
        "INSERT INTO TASKS (OWNERID, TASKID, INITIATORID, PERFORMERID, ACTIONBELONGSTO, TASKSTATUS, READED, "
        "CHANGED, MODIFIEDBY, DTSTAMP, TITLE, BODY, DUEDATE, HOURSTOSPEND, MINUTESTOSPEND) VALUES (:O, :T, "
        ":I, "
        ":P, :A, :S, :R, 0, :I, '20310101000000', :TITLE, '', :DUE, 1, 0)"));
    // The due value is a day count. It is the fixed clock's now plus dueInDays, so for example
    // -59.0 / 1440 makes a task 59 minutes overdue.
    const double now = DayCount::fromDateTime(client.data().clock().now());
    insert->bind(u"O", Me).bind(u"T", taskId).bind(u"I", initiator).bind(u"P", performer);
    insert->bind(u"A", turn).bind(u"S", status).bind(u"R", read ? 1 : 0);
    insert->bind(u"TITLE", QStringLiteral("Check the quarterly figures of the northern branch"));
    insert->bind(u"DUE", now + dueInDays).execute();
}

void TestMainWindowFit::checkFits(const QWidget* widget, const QString& text, int room)
{
    // The text's advance in the widget's own font is compared with the room the caller allows. On
    // failure the message names the widget, the text and both widths.
    const int needed = widget->fontMetrics().horizontalAdvance(text);
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4")
                                            .arg(widget->objectName(), text)
                                            .arg(needed)
                                            .arg(room)));
}

void TestMainWindowFit::checkList(const QTreeView* list)
{
    const QHeaderView* header = list->header();
    const QAbstractItemModel* model = list->model();
    // A header caption loses the header margin on both sides. For example, a 100-pixel section
    // with a margin of 4 leaves 92.
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int sortMark = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    // The sum of all section sizes must not exceed the viewport, so no column starts off screen.
    QVERIFY(header->length() <= list->viewport()->width()); // nothing hidden to the right
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString caption = model->headerData(column, Qt::Horizontal).toString();
        int room = header->sectionSize(column) - 2 * headerMargin;
        // Only the sorted column also loses the indicator plus one more margin. With a mark of 8,
        // the 92 pixels above drop to 80.
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
            room -= sortMark + headerMargin;
        const int needed = header->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 header \"%2\" needs %3 pixels, has %4")
                                                .arg(list->objectName(), caption)
                                                .arg(needed)
                                                .arg(room)));
    }
    // Every cell but the subject, which may end in an ellipsis.
    for (int row = 0; row < model->rowCount(); ++row) {
        // Only the columns before Subject in TaskColumn order are measured, so Subject must stay
        // after every column that has to fit in full.
        for (int column = 0; column < int(TaskColumn::Subject); ++column) {
            const QModelIndex index = model->index(row, column);
            // If the model gives a cell its own font, that font is measured instead of the list's
            // font.
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : list->font());
            const QString text = index.data().toString();
            const int needed = metrics.horizontalAdvance(text) + cellMargin(list);
            QVERIFY2(needed <= header->sectionSize(column),
                     qPrintable(QStringLiteral("%1 cell \"%2\" needs %3 pixels, has %4")
                                    .arg(list->objectName(), text)
                                    .arg(needed)
                                    .arg(header->sectionSize(column))));
        }
    }
}

void TestMainWindowFit::textsFitAtTheMinimumSize_data()
{
    QTest::addColumn<int>("language");
    // Each row's number is passed to LanguageTable::setLanguage.
    QTest::newRow("English") << 1;
    QTest::newRow("Spanish") << 2;
    QTest::newRow("German") << 3;
}

void TestMainWindowFit::textsFitAtTheMinimumSize()
{
    QFETCH(int, language);
    AlertClient client(fixedClock());
    signInLocally(client);
    QVERIFY(m_languages->setLanguage(language)); // after the data module, which applies the stored one
    // Every status in the upper list (the finished ones unread), the live ones also in the lower list,
    // with the longest time-left texts and a due date in September at a two-digit evening hour.
    int taskId = 1000000;
    // The offsets are in days: -2970; -29.5; 18.5 less two minutes, which lands two minutes before
    // midnight; -47/24, which is one day and 23 hours overdue; and -59/1440, which is 59 minutes
    // overdue.
    const double dues[] = {-99 * 30.0, -29.5, 18.5 - 2.0 / 1440, -47.0 / 24, -59.0 / 1440};
    int due = 0;
    // The ten statuses take the five offsets in turn through due++ % 5, so each offset is used
    // twice.
    for (int status : {0, 10, 30, 40, 50, 60, 75, 80, 81, 90}) {
        const double dueInDays = dues[due++ % 5];
        // The read flag is status < 75, so statuses from 75 up arrive unread. The six statuses
        // below 75 also get a task from Me to Bruno, which gives the 10 and 6 rows counted below.
        // Ids start at 1000001, so every id has seven digits.
        arrive(client, ++taskId, status, Bruno, Me, Me, status < 75, dueInDays);
        if (status < 75)
            arrive(client, ++taskId, status, Me, Bruno, Bruno, true, dueInDays);
    }

    AlertRig rig(client);
    // The window is sized to its minimum and shown before loading. The comparison further down
    // fails if a wide text or layout grew the window.
    rig.window.resize(rig.window.minimumSize());
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    rig.window.ApplyUserSettings();
    // The lists are refilled after the user settings are applied. Sorting by due date shows the
    // sort indicator, which checkList subtracts from that column's room.
    rig.window.RefreshTaskLists();
    rig.window.SortTaskList(rig.window.lvMyTasks(), int(TaskColumn::DueDate));
    QCOMPARE(rig.window.size(), rig.window.minimumSize());
    QCOMPARE(rig.window.myTasksModel()->rowCount(), 10);
    QCOMPARE(rig.window.othersTasksModel()->rowCount(), 6);
    // The status caption must equal the language table's text, which proves the models were built
    // in this row's language.
    QCOMPARE(rig.window.myTasksModel()->headerData(1, Qt::Horizontal).toString(),
             LanguageTable::text(u"fPlomoMainWindow", u"stCOLSTATUS"));

    checkList(rig.window.lvMyTasks());
    checkList(rig.window.lvOthersTasks());
    for (const char* name : {"lblMyTasksTitle", "lblOthersTasksTitle"}) {
        const auto* label = rig.window.findChild<QLabel*>(QLatin1String(name));
        // contentsRect leaves out the frame and margins, so the room is only the area where the
        // text is drawn.
        checkFits(label, label->text(), label->contentsRect().width());
    }

    QuickTaskPanel& panel = *rig.panel;
    const auto* prompt = panel.findChild<QLabel*>(QStringLiteral("lblQuickTask"));
    checkFits(prompt, prompt->text(), prompt->contentsRect().width());
    // Performers are filled before expanding. The event pass lets the expanded layout assign final
    // widths before anything is measured.
    panel.FillQuickTaskPerformers();
    panel.ExpandQuickTask();
    QVERIFY(panel.isExpanded());
    QCoreApplication::processEvents(); // the layout settles

    for (const char* name :
         {"lblQTPerformer", "lblQTTitle", "lblQTDueDate", "lblQTDueTime", "lblQTHours", "lblQTMinutes"}) {
        const auto* label = panel.findChild<QLabel*>(QLatin1String(name));
        // A missing or hidden label fails here, before checkFits would read through a null
        // pointer.
        QVERIFY2(label && label->isVisible(), name);
        checkFits(label, label->text(), label->contentsRect().width());
    }
    for (const char* name : {"btnSaveQT", "btnCancelQT"}) {
        const auto* button = panel.findChild<QAbstractButton*>(QLatin1String(name));
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // A button's room is its width less the default frame width on both sides, and the
        // mnemonic ampersand is not counted.
        checkFits(button, withoutMnemonic(button->text()), button->width() - 2 * frame);
    }
    // A spin field's text sits in its line edit, two pixels in from each side.
    const auto* dueDate = panel.findChild<QDateEdit*>(QStringLiteral("dtpDueDate"));
    // The date edit shows the full year, so the widest form of the date text is the one measured.
    QVERIFY(dueDate->text().contains(QString::number(dueDate->date().year())));
    // Every spin-box descendant of the panel is covered, whatever its type: date, time, hours and
    // minutes alike.
    for (const QAbstractSpinBox* field : panel.findChildren<QAbstractSpinBox*>()) {
        const QLineEdit* edit = field->findChild<QLineEdit*>();
        checkFits(edit, edit->text(), edit->width() - 4);
    }
    // The subject takes what the other fields leave, and that makes it the widest of them.
    const auto* subject = panel.findChild<QLineEdit*>(QStringLiteral("edtQTTitle"));
    for (const char* name : {"cmbPerformer", "dtpDueDate", "dtpDueTime", "btnSaveQT", "btnCancelQT"}) {
        const auto* field = panel.findChild<QWidget*>(QLatin1String(name));
        // The subject must be strictly wider than each named widget, buttons included.
        QVERIFY2(subject->width() > field->width(),
                 qPrintable(
                     QStringLiteral("%1 pixels, %2 %3").arg(subject->width()).arg(name).arg(field->width())));
    }
    // Nor are the fields squeezed in height.
    for (const char* name :
         {"cmbPerformer", "edtQTTitle", "dtpDueDate", "dtpDueTime", "edtHoursToSpend", "edtMinutesToSpend"}) {
        const auto* field = panel.findChild<QWidget*>(QLatin1String(name));
        // A field shorter than its minimum size hint fails and the message gives the field's name.
        QVERIFY2(field->height() >= field->minimumSizeHint().height(), name);
    }
}

QTEST_MAIN(TestMainWindowFit)
#include "tst_mainwindowfit.moc"
