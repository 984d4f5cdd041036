/*
 * Tests the main window's two task lists, using a new window built for each test on a
 * TaskListFixture's data. The fixture inserts task rows, and RefreshTaskLists or a language switch
 * reloads the models. The checks then read model data, header state, action enablement, the
 * clipboard, stored settings and a grabbed image of the viewport. The LanguageTable lives for the
 * whole run, and init sets it back to language 1 before each test because some tests switch it.
 * Dialog answers are queued through MessageDlgResponder and cleared in init, and selectRows stands
 * in for a user's selection before asking the window to recompute its actions.
 */
#include "TaskListFixture.h"
#include "lang/LanguageTable.h"
#include "lang/MessageDlgResponder.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/windows/TaskListColumns.h"
#include "mainwindow/windows/TaskListModel.h"
#include "mainwindow/windows/TaskRowDelegate.h"
#include "mainwindow/windows/fPlomoMainWindow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeView>

namespace {

// Column 0 shows the task id text, "NA" for the locally created task in the sorting test. Column 6
// is the subject, whose header the language test reads in Spanish.
constexpr int ColId = 0;
constexpr int ColSubject = 6;

// Collects the display text of one column, top row first, from the root's children only. An empty
// model gives an empty list.
QStringList column(const QAbstractItemModel* model, int col)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, col).data().toString();
    return out;
}

} // namespace

// QtTest runs init before each private slot and cleanup after it, so the fixture and window below
// are rebuilt for every test while the language table is kept.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsShowColoursAndBoldUnread();
    void sortingByHeaderClicks();
    void viewActionFiltersAndStoresTheView();
    void killSelectedAsksAndMovesTasks();
    void killIsOnlyForTheInitiator();
    void copyPutsPlainAndRichText();
    void languageSwitchRetranslatesMenusAndHeaders();
    void dueDatesSpeakTheActiveLanguage_data();
    void dueDatesSpeakTheActiveLanguage();
    void rowsTakeTheirColoursFromThePalette();
    void alarmRedReadsOnAnyBackground_data();
    void alarmRedReadsOnAnyBackground();
    void columnLayoutIsKeptPerListAndRestored();
    void manyRowsKeepTheModelSound();

private:
    // Selects whole rows of one list the way a user would, and then refreshes the window's action
    // states for the new selection.
    void selectRows(QTreeView* list, const QList<int>& rows);

    // Created once in initTestCase. The window's language actions change its active language, so
    // init sets it back before each test.
    std::unique_ptr<LanguageTable> m_languages;
    // A new fixture per test; the tests add their rows to it through arrive, create and addNote.
    std::unique_ptr<TaskListFixture> m_f;
    // Constructed on *m_f->data, so it must go before the fixture does; cleanup resets it first.
    std::unique_ptr<TfrmPlomoMainWindow> m_window;
};

void TestMainWindow::initTestCase()
{
    // Fixes the default locale to US English, so any text formatted with the default locale
    // matches the English expectations whatever the machine's settings are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_languages = std::make_unique<LanguageTable>();
}

void TestMainWindow::init()
{
    // Language 1 is the English row of the due-date table. Without this reset, a test that
    // switched to German or Spanish would leave the next test in that language.
    m_languages->setLanguage(1);
    m_f = std::make_unique<TaskListFixture>();
    // The window holds the fixture's data by reference, so the fixture must already exist here.
    m_window = std::make_unique<TfrmPlomoMainWindow>(*m_f->data);
    m_window->show();
    // Viewport grabs and focus changes need a mapped window, so the test waits until the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Drops answers queued and dialogs recorded by an earlier test, so answered() counts start at
    // zero.
    MessageDlgResponder::clear();
}

void TestMainWindow::cleanup()
{
    // The window is reset before the fixture because it was built on the fixture's data.
    m_window.reset();
    m_f.reset();
}

void TestMainWindow::selectRows(QTreeView* list, const QList<int>& rows)
{
    // The list gets the focus first, and the wait repeats until it has it, so the later steps run
    // with this list focused.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    list->clearSelection();
    // Duplicates in rows are each compared against rows.first(), so a repeated first row would
    // again take the ClearAndSelect branch and drop the rows selected before it.
    for (int row : rows) {
        // The first row clears any old selection and the rest add to it; Rows extends each index
        // from column 0 to the whole row.
        const auto flags =
            (row == rows.first() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
            QItemSelectionModel::Rows;
        // Only the first row goes through setCurrentIndex, so the current index, which
        // manyRowsKeepTheModelSound follows, lands on it.
        if (row == rows.first())
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), flags);
        else
            list->selectionModel()->select(list->model()->index(row, 0), flags);
    }
    // Action enablement is read right after this helper, so it is recomputed here for the new
    // selection.
    m_window->UpdateActions();
}

void TestMainWindow::listsShowColoursAndBoldUnread()
{
    using F = TaskListFixture;
    // Arguments as this file uses them: id, status, sender, receiver, owner, a read flag, a due
    // offset in days and a subject. The row with the flag false is expected bold, and the rows
    // with a negative offset are expected to be alarming.
    m_f->arrive(11, 10, F::Bruno, F::Me, F::Me, false, 1, "unread");
    m_f->arrive(12, 30, F::Bruno, F::Me, F::Me, true, -1, "late");
    m_f->arrive(13, 30, F::Me, F::Bruno, F::Bruno, true, 1, "theirs");
    m_f->arrive(14, 30, F::Me, F::Bruno, F::Bruno, true, -1, "theirs late");
    m_window->RefreshTaskLists();

    const QAbstractItemModel* mine = m_window->lvMyTasks()->model();
    // Only the two tasks addressed to the user land in this list, in the order they arrived.
    QCOMPARE(column(mine, ColSubject), QStringList({"unread", "late"}));
    QVERIFY(mine->index(0, ColSubject).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!mine->index(1, ColSubject).data(Qt::FontRole).value<QFont>().bold());
    // Column 3 carries the lateness, and AlarmingRole is what marks a late row for red text.
    QVERIFY(!mine->index(0, 3).data(TaskListModel::AlarmingRole).toBool());
    QVERIFY(mine->index(1, 3).data(TaskListModel::AlarmingRole).toBool());
    // The late task in the other list is alarming too, yet the count is 1, so lateCount covers
    // this list only.
    QCOMPARE(m_window->lateCount(), 1);
    QVERIFY(m_window->hasUnread());

    const QAbstractItemModel* others = m_window->lvOthersTasks()->model();
    QCOMPARE(column(others, ColSubject), QStringList({"theirs", "theirs late"}));
    QVERIFY(others->index(1, 0).data(TaskListModel::AlarmingRole).toBool());
    // The title ends with the signed-in user's name, taken from the fixture's data.
    QVERIFY(m_window->windowTitle().endsWith(" - Ana Alba"));
    // The label text starts with a space, and no "(n/m)" count is appended while every row is
    // shown.
    QCOMPARE(m_window->findChild<QLabel*>("lblMyTasksTitle")->text(),
             QStringLiteral(" Tasks That Require My Action"));
}

void TestMainWindow::sortingByHeaderClicks()
{
    using F = TaskListFixture;
    m_f->arrive(900, 30, F::Bruno, F::Me, F::Me, true, 1, "banana");
    m_f->create(F::Me, "apple", 2); // to myself, not on the service: "NA", but the newest local id
    m_f->arrive(5, 30, F::Bruno, F::Me, F::Me, true, 3, "");
    m_f->arrive(7, 30, F::Bruno, F::Me, F::Me, true, 4, "Cherry");
    m_window->RefreshTaskLists();
    QTreeView* list = m_window->lvMyTasks();

    // One click sorts ascending and a second click on the same column reverses it, as the two
    // expectations below show.
    m_window->SortTaskList(list, ColId);
    // The expected order is neither numeric nor by text: 900 and NA come before 5 and 7.
    QCOMPARE(column(list->model(), ColId), QStringList({"900", "NA", "5", "7"}));
    m_window->SortTaskList(list, ColId);
    QCOMPARE(column(list->model(), ColId), QStringList({"7", "5", "NA", "900"}));

    m_window->SortTaskList(list, ColSubject);
    // Case is ignored ("banana" before "Cherry"), and the empty subject sorts last ascending and
    // first when reversed.
    QCOMPARE(column(list->model(), ColSubject), QStringList({"apple", "banana", "Cherry", ""}));
    // A refresh keeps the last sort.
    m_f->arrive(8, 30, F::Bruno, F::Me, F::Me, true, 5, "avocado");
    m_window->RefreshTaskLists();
    QCOMPARE(column(list->model(), ColSubject), QStringList({"apple", "avocado", "banana", "Cherry", ""}));
    // The subject column had one click before, so this one reverses it. The earlier id clicks do
    // not count toward it.
    m_window->SortTaskList(list, ColSubject);
    QCOMPARE(column(list->model(), ColSubject), QStringList({"", "Cherry", "banana", "avocado", "apple"}));
}

void TestMainWindow::viewActionFiltersAndStoresTheView()
{
    using F = TaskListFixture;
    m_f->arrive(21, 30, F::Bruno, F::Me, F::Me, true, -1, "past");
    m_f->arrive(22, 30, F::Bruno, F::Me, F::Me, true, 1, "future");
    m_window->RefreshTaskLists();

    // The view filter hides the task due a day ago and keeps the one due tomorrow.
    m_window->action(ActionNames::actViewFutureTasks)->trigger();
    QCOMPARE(column(m_window->lvMyTasks()->model(), ColSubject), QStringList({"future"}));
    // "(1/2)" means one row is shown out of the two the list holds.
    QCOMPARE(m_window->findChild<QLabel*>("lblMyTasksTitle")->text(),
             QStringLiteral(" Tasks That Require My Action (1/2)"));
    // The chosen view is written straight into the user's settings, here as index 3.
    QCOMPARE(m_f->data->settings().user().filterIndex, 3);
    QCOMPARE(m_window->lateCount(), 1); // the hidden late task still counts
    m_window->action(ActionNames::actViewAllTasks)->trigger();
    // Switching back to all tasks shows both rows again.
    QCOMPARE(m_window->lvMyTasks()->model()->rowCount(), 2);
}

void TestMainWindow::killSelectedAsksAndMovesTasks()
{
    using F = TaskListFixture;
    // The returned values identify each task for the later status checks. Tasks sent by the user
    // to others land in the lower list.
    const int first = m_f->arrive(31, 30, F::Me, F::Bruno, F::Bruno, true, 1, "first");
    const int second = m_f->arrive(32, 30, F::Me, F::Carla, F::Carla, true, 2, "second");
    const int mine = m_f->create(F::Me, "to myself", 3);
    m_window->RefreshTaskLists();
    QTreeView* others = m_window->lvOthersTasks();
    // Sorted by id, so row 0 is the first task and row 1 the second.
    m_window->SortTaskList(others, ColId);
    QCOMPARE(others->model()->rowCount(), 2);

    // Declined: nothing moves and the confirmation stays on.
    selectRows(others, {0, 1});
    QVERIFY(m_window->action(ActionNames::actKillMultipleTasks)->isEnabled());
    // Even with the box ticked, a cancelled confirmation leaves confirmKillTask set and keeps both
    // tasks at status 30.
    MessageDlgResponder::push(MessageResult::Cancel, true);
    m_window->action(ActionNames::actKillMultipleTasks)->trigger();
    // Exactly one dialog was shown, and its text is the confirmation question.
    QCOMPARE(MessageDlgResponder::answered().size(), 1);
    QCOMPARE(MessageDlgResponder::answered().first().text,
             QStringLiteral("Do you really want to kill the selected tasks?"));
    QCOMPARE(m_f->status(first), 30);
    QVERIFY(m_f->data->settings().user().confirmKillTask);

    // Confirmed with the box ticked: both killed, and the next kill asks nothing.
    MessageDlgResponder::push(MessageResult::Ok, true);
    m_window->action(ActionNames::actKillMultipleTasks)->trigger();
    QCOMPARE(m_f->status(first), 75);
    QCOMPARE(m_f->status(second), 75);
    // The kills are flagged to be sent at the next synchronisation.
    QVERIFY(m_f->data->session().isPendingSend());
    QVERIFY(!m_f->data->settings().user().confirmKillTask);
    // Killed tasks leave the lower list.
    QCOMPARE(others->model()->rowCount(), 0);

    selectRows(m_window->lvMyTasks(), {0});
    // With confirmKillTask now off, no new dialog appears, so answered() still holds only the two
    // earlier ones.
    m_window->action(ActionNames::actKillMultipleTasks)->trigger();
    QCOMPARE(MessageDlgResponder::answered().size(), 2);
    // The task to oneself gets its own status, 81 rather than the 75 of a killed task.
    QCOMPARE(m_f->status(mine), 81); // a task to oneself is removed, not killed
}

void TestMainWindow::killIsOnlyForTheInitiator()
{
    using F = TaskListFixture;
    m_f->arrive(41, 30, F::Bruno, F::Me, F::Me, true, 1, "from Bruno");
    m_f->arrive(42, 30, F::Me, F::Me, F::Me, true, 2, "mine");
    m_window->RefreshTaskLists();
    QTreeView* list = m_window->lvMyTasks();
    // After sorting by id, row 0 is task 41 from another user and row 1 is task 42, which the user
    // started.
    m_window->SortTaskList(list, ColId);

    // Forward follows the selection once its window is connected (it forwards exactly one task).
    m_window->setActionAvailable(QLatin1String(ActionNames::actForward), true);
    // With only the user's own task selected, both kill and forward are allowed.
    selectRows(list, {1});
    QVERIFY(m_window->action(ActionNames::actKillMultipleTasks)->isEnabled());
    QVERIFY(m_window->action(ActionNames::actForward)->isEnabled());
    // Adding the other user's task disables kill, and disables forward because two rows are
    // selected. Copy stays enabled.
    selectRows(list, {0, 1});
    QVERIFY(!m_window->action(ActionNames::actKillMultipleTasks)->isEnabled());
    QVERIFY(m_window->action(ActionNames::actCopyTaskInfo)->isEnabled());
    QVERIFY(!m_window->action(ActionNames::actForward)->isEnabled());

    // Triggering the disabled action does nothing: no dialog and no row removed.
    m_window->action(ActionNames::actKillMultipleTasks)->trigger();
    QCOMPARE(MessageDlgResponder::answered().size(), 0);
    QCOMPARE(list->model()->rowCount(), 2);
}

void TestMainWindow::copyPutsPlainAndRichText()
{
    using F = TaskListFixture;
    // The extra arguments add an owner and a body, which show up in the copied text.
    m_f->arrive(51, 30, F::Bruno, F::Me, F::Me, true, 1, "Copy me", F::Me, "body");
    m_f->addNote(51, "a note");
    m_window->RefreshTaskLists();
    selectRows(m_window->lvMyTasks(), {0});

    // The copy with comments writes both plain text and HTML to the clipboard.
    m_window->action(ActionNames::actCopyTaskInfoComments)->trigger();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // Plain text is tab-separated: id, status text, subject, body and two further fields, in that
    // order.
    QVERIFY(mime->text().contains("51\tWorking On It\tCopy me\tbody\tBB\tAA\t"));
    // Notes follow in a NOTES section, each note on its own tab-indented line ending in CRLF.
    QVERIFY(mime->text().endsWith("\tNOTES\r\n\ta note\r\n"));
    QVERIFY(mime->hasHtml());
    // The HTML part holds the same data as table cells.
    QVERIFY(mime->html().contains("<td>Copy me</td>"));
}

void TestMainWindow::languageSwitchRetranslatesMenusAndHeaders()
{
    using F = TaskListFixture;
    // A due offset of -2 days gives the German column-3 text "2 Tage überfällig" below.
    m_f->arrive(61, 30, F::Bruno, F::Me, F::Me, true, -2, "late one");
    m_window->RefreshTaskLists();
    auto* menu = m_window->findChild<QMenu*>("mnuTask");
    QCOMPARE(menu->title(), QStringLiteral("&Task"));

    // The German action sets language 3 both in the shared table and in the stored settings.
    m_window->action(ActionNames::actLanguageGer)->trigger();
    QCOMPARE(m_languages->languageId(), 3);
    QCOMPARE(m_f->data->settings().GetLanguageId(), 3);
    QCOMPARE(menu->title(), QStringLiteral("&Aufgabe"));
    QCOMPARE(m_window->action(ActionNames::actSynchronize)->text(), QStringLiteral("&Synchronisieren"));
    const QAbstractItemModel* mine = m_window->lvMyTasks()->model();
    // Header 1 is the status column; headers follow the active language.
    QCOMPARE(mine->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Aufgabenstatus"));
    QCOMPARE(mine->index(0, 3).data().toString(), QStringLiteral("2 Tage überfällig"));

    m_window->action(ActionNames::actLanguageEsp)->trigger();
    QCOMPARE(menu->title(), QStringLiteral("&Tarea"));
    QCOMPARE(mine->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Asunto de la Tarea"));
    // Still red in another language: the alarm follows the active language's late word.
    QVERIFY(mine->index(0, 3).data(TaskListModel::AlarmingRole).toBool());
    // The language actions are checkable, and the active one is checked.
    QVERIFY(m_window->action(ActionNames::actLanguageEsp)->isChecked());
}

void TestMainWindow::dueDatesSpeakTheActiveLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("dueText");
    // The English text comes from the US default locale set in initTestCase, with a 12-hour clock
    // and AM/PM.
    QTest::newRow("English") << 1 << "11 Mar 2024 12:00 PM";
    // Spanish uses a lowercase month and a 24-hour clock.
    QTest::newRow("Spanish") << 2 << "11 mar 2024 12:00";
    // German puts a period after the day and spells the month in full.
    QTest::newRow("German month name and time") << 3 << QStringLiteral("11. März 2024 12:00");
}

void TestMainWindow::dueDatesSpeakTheActiveLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, dueText);
    using F = TaskListFixture;
    m_f->arrive(71, 30, F::Bruno, F::Me, F::Me, true, 1, "tomorrow");
    // No RefreshTaskLists call is made here: the switch itself reloads the list, so the new task
    // is already row 0.
    m_window->SwitchLanguage(language);
    const QTreeView* list = m_window->lvMyTasks();
    // Column 2 is the due date.
    QCOMPARE(list->model()->index(0, 2).data().toString(), dueText);
    // The switch sized the column to the new language's dates.
    QCOMPARE(list->header()->sectionSize(2), m_window->myTasksColumns()->neededWidth(2));
}

void TestMainWindow::rowsTakeTheirColoursFromThePalette()
{
    using F = TaskListFixture;
    m_f->arrive(81, 30, F::Bruno, F::Me, F::Me, true, 1, "calm");
    m_f->arrive(82, 30, F::Bruno, F::Me, F::Me, true, -1, "late");
    m_f->arrive(83, 30, F::Bruno, F::Me, F::Me, true, 2, "calm, selected");
    m_window->RefreshTaskLists();
    QTreeView* list = m_window->lvMyTasks();

    // A dark desktop, whose inactive selection is a dull grey.
    QPalette dark = list->palette();
    // A dark palette, so that background and red text can be told apart from the default light
    // style.
    dark.setColor(QPalette::Base, QColor(30, 30, 34));
    dark.setColor(QPalette::AlternateBase, QColor(48, 48, 54));
    dark.setColor(QPalette::Text, QColor(225, 225, 225));
    dark.setColor(QPalette::Highlight, QColor(42, 100, 170));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // Only the inactive highlight is grey; the check below shows that the unfocused list still
    // paints the active highlight.
    dark.setColor(QPalette::Inactive, QPalette::Highlight, QColor(70, 70, 70));
    list->setPalette(dark);
    // Row 2 is selected, and the focus is then moved to the other list.
    selectRows(list, {2});
    m_window->lvOthersTasks()->setFocus(); // the selection must stay clear without the focus
    QTRY_VERIFY(!list->hasFocus());

    // The viewport is grabbed once, and every pixel check below reads this single image.
    const QImage image = list->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect cell = list->visualRect(list->model()->index(row, ColSubject));
        // Samples 3 pixels inside the cell's right edge at mid-height, where the short subject
        // text does not reach.
        return image.pixelColor(cell.right() - 3, cell.center().y());
    };
    // Rows alternate: row 0 takes Base and row 1 AlternateBase.
    QCOMPARE(background(0), dark.color(QPalette::Base));
    QCOMPARE(background(1), dark.color(QPalette::AlternateBase));
    // The selected row keeps the active highlight even though the list has lost the focus.
    QCOMPARE(background(2), dark.color(QPalette::Active, QPalette::Highlight));

    // The late row's text is red, and light enough to read on the dark row; the calm row's is not red.
    const auto reddest = [&](int row) {
        // Scans every pixel of the column-3 cell for the largest red-minus-green difference,
        // starting from the row's background.
        const QRect cell = list->visualRect(list->model()->index(row, 3));
        QColor found = background(row);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Keeps a pixel only if it is redder than the background. A row with no red text
                // therefore returns its background, whose difference is near zero on this grey
                // palette.
                if (pixel.red() - pixel.green() > found.red() - found.green())
                    found = pixel;
            }
        return found;
    };
    const QColor late = reddest(1);
    // Red above 200 with green below 160 is red enough to count as red and bright enough to read
    // on the dark row.
    QVERIFY2(late.red() > 200 && late.green() < 160, qPrintable(late.name()));
    // The on-time row must show no red at all: under 20 between red and green.
    QVERIFY(reddest(0).red() - reddest(0).green() < 20);
}

void TestMainWindow::alarmRedReadsOnAnyBackground_data()
{
    QTest::addColumn<QColor>("background");
    // The rows run from white through greys and black to two blue selection colours, so both light
    // and dark backgrounds are covered.
    QTest::newRow("white list") << QColor(Qt::white);
    QTest::newRow("light grey alternate row") << QColor(245, 245, 245);
    QTest::newRow("dark theme") << QColor(35, 38, 41);
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("mid blue selection") << QColor(48, 140, 198);
    // darker(200) halves the brightness of that blue, giving a dark selection colour.
    QTest::newRow("dark blue selection") << QColor(61, 174, 233).darker(200);
}

void TestMainWindow::alarmRedReadsOnAnyBackground()
{
    QFETCH(QColor, background);
    // Only the lightness may change with the background: the hue must stay 0 and the saturation
    // full.
    const QColor red = TaskRowDelegate::AlarmTextColor(background);
    QCOMPARE(red.hslHue(), 0);
    QVERIFY2(red.hslSaturation() == 255, qPrintable(red.name()));
    // The colour must reach a contrast of at least 4.5 against each background.
    QVERIFY2(TaskRowDelegate::Contrast(red, background) >= 4.5, qPrintable(red.name()));
}

void TestMainWindow::columnLayoutIsKeptPerListAndRestored()
{
    // ApplyUserSettings runs as it does at sign-in; with nothing stored, each column gets exactly
    // its needed width.
    m_window->ApplyUserSettings(); // as at sign-in, with nothing stored: the columns fit their texts
    QHeaderView* header = m_window->lvMyTasks()->header();
    TaskListColumns* columns = m_window->myTasksColumns();
    QCOMPARE(header->sectionSize(3), columns->neededWidth(3));

    // The user drags the due date to the front and widens the status.
    header->moveSection(header->visualIndex(2), 0);
    header->resizeSection(1, columns->neededWidth(1) + 40);
    const int statusWidth = header->sectionSize(1);
    // Reads through a new TRegistryInfo on the same store, so it sees what was written there
    // rather than the live preferences.
    const auto stored = [this] {
        TRegistryInfo settings(m_f->data->settings().store());
        settings.SetUserId(TaskListFixture::Me);
        settings.LoadUserSettings();
        return settings.user().myTasksColumns;
    };
    // The layout is written some time after the header changes, so the check repeats until the
    // stored text starts with logical column 2.
    QTRY_VERIFY2(stored().startsWith(QStringLiteral("2:")), qPrintable(stored()));

    // Signed in again in another window: the upper list comes back as left, the lower one untouched.
    UserPreferences& prefs = m_f->data->settings().user();
    // The preferences are cleared to their defaults and then reloaded from the store, as at a
    // fresh sign-in.
    prefs = UserPreferences{};
    m_f->data->settings().LoadUserSettings();
    TfrmPlomoMainWindow again(*m_f->data);
    again.ApplyUserSettings();
    // The stored order and width come back in the new window, while the lower list keeps its
    // default order.
    QCOMPARE(again.lvMyTasks()->header()->logicalIndex(0), 2);
    QCOMPARE(again.lvMyTasks()->header()->sectionSize(1), statusWidth);
    QCOMPARE(again.lvOthersTasks()->header()->logicalIndex(0), 0);

    // A layout too narrow for the texts is widened; a damaged one gives way to the fitted columns.
    prefs.myTasksColumns = QStringLiteral("6:0 5:1 4:1 3:2 2:2 1:2 0:2");
    // "x" is not a width, so the whole layout of the lower list is dropped and fitted widths are
    // used.
    prefs.othersTasksColumns = QStringLiteral("0:60 1:x");
    again.ApplyUserSettings();
    QCOMPARE(again.lvMyTasks()->header()->logicalIndex(0), 6);
    for (int column : {0, 1, 2, 3, 4, 5})
        QVERIFY(again.lvMyTasks()->header()->sectionSize(column) >=
                again.myTasksColumns()->neededWidth(column));
    QCOMPARE(again.lvOthersTasks()->header()->sectionSize(2), again.othersTasksColumns()->neededWidth(2));
}

void TestMainWindow::manyRowsKeepTheModelSound()
{
    using F = TaskListFixture;
    // One transaction around 2000 inserts, so they are committed together rather than one at a
    // time.
    m_f->data->database().exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 2000; ++i)
        m_f->arrive(1000 + i, i % 2 ? 30 : 10, F::Bruno, F::Me, F::Me, i % 3 != 0, (i % 40) - 20,
                    QStringLiteral("task %1").arg(i));
    m_f->data->database().exec(QStringLiteral("COMMIT"));

    // The tester is attached before the refresh, so it checks the signals of the reload itself as
    // well as the result.
    QAbstractItemModelTester tester(m_window->lvMyTasks()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_window->RefreshTaskLists();
    QCOMPARE(m_window->lvMyTasks()->model()->rowCount(), 2000);
    selectRows(m_window->lvMyTasks(), {5});
    // Two clicks on the due column: the first sorts ascending and the second reverses it.
    m_window->SortTaskList(m_window->lvMyTasks(), 2);
    m_window->SortTaskList(m_window->lvMyTasks(), 2);
    const int selected = m_window->lvMyTasks()->currentIndex().row(); // the selection follows its row
    m_window->RefreshTaskLists();
    QCOMPARE(m_window->lvMyTasks()->currentIndex().row(), selected);
    const TaskListModel* model = m_window->myTasksModel();
    // Still in descending due order after the refresh, compared end to end across all 2000 rows.
    QVERIFY(model->row(0).dueLocal > model->row(1999).dueLocal); // still descending by due date
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
