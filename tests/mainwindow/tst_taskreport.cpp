/*
 * Tests the task report, its print dialog and the CSV export, all against a `TaskListFixture` that
 * `init` rebuilds before each test function. Report text is built with `CurrentReportOptions`,
 * `LoadTaskReport` and `TaskReportHtml`, then turned into plain text so words can be matched
 * without markup. Printed output goes to a PDF that `pdftotext` turns back into text, split into
 * pages on form feeds. The export tests drive the main window's actions and answer the modal file
 * dialog from a zero-delay timer. Language 1 is set once for the run, and any test that switches
 * language sets it back.
 */
#include "TaskListFixture.h"
#include "lang/LanguageTable.h"
#include "mainwindow/ActionNames.h"
#include "mainwindow/TaskReport.h"
#include "mainwindow/windows/ExportAction.h"
#include "mainwindow/windows/fPlomoMainWindow.h"
#include "mainwindow/windows/fPrintConfiguration.h"
#include "session/TUserProfile.h"
#include "support/windows/ModalWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

// The task report's text with and without notes for each selection, the print configuration
// dialog's boxes, and a long report printed to PDF and read back with pdftotext.
class TestTaskReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selectionsAndNotes_data();
    void selectionsAndNotes();
    void dialogFromMainWindow();
    void longReportPrintsEveryTaskWhole();
    void everyPrintedPageCarriesTheBandAndTheColumns();
    void exportsFollowTheSignIn();
    void exportFromTheMenu();
    void exportOfTheCurrentView();

private:
    QString reportText(TaskReportSelection selection, bool notes);

    // The language table lives for the whole run. The fixture is replaced per test function, so
    // tasks added by one test never reach the next.
    std::unique_ptr<LanguageTable> m_languages;
    std::unique_ptr<TaskListFixture> m_f;
};

void TestTaskReport::initTestCase()
{
    m_languages = std::make_unique<LanguageTable>();
    // The captions that the rows and checks below compare, such as "Tasks in course" or "1 Task
    // Found", are the texts under language 1.
    m_languages->setLanguage(1);
}

void TestTaskReport::init()
{
    // A new fixture for each test function, so the 300 or 60 tasks that the print tests add do not
    // show up in later reports or exports.
    m_f = std::make_unique<TaskListFixture>();
    using F = TaskListFixture;
    m_f->arrive(201, 10, F::Bruno, F::Me, F::Me, true, 2, QStringLiteral("Mine to do"), F::Me,
                QStringLiteral("Body of mine"));
    m_f->arrive(202, 75, F::Bruno, F::Me, F::Me, true, 1, QStringLiteral("Mine killed"));
    m_f->arrive(203, 10, F::Me, F::Bruno, F::Bruno, false, 1, QStringLiteral("Unread of Bruno's turn"));
    m_f->arrive(204, 10, F::Me, F::Bruno, F::Bruno, true, 3, QStringLiteral("In course with Bruno"));
    m_f->arrive(205, 75, F::Me, F::Bruno, F::Bruno, true, 3, QStringLiteral("Killed in course"));
    m_f->arrive(206, 80, F::Me, F::Bruno, F::Me, true, 3, QStringLiteral("Closed long ago"));
    // A note on task 201, whose body is "Body of mine"; `selectionsAndNotes` checks that the note
    // is printed before that body.
    m_f->addNote(201, QStringLiteral("Newest remark"));
}

// Starts from the options the data currently holds and overrides only the selection and the notes
// flag. Rendering through `QTextDocument` strips the HTML, so `contains` matches titles and
// headings as a reader sees them.
QString TestTaskReport::reportText(TaskReportSelection selection, bool notes)
{
    TaskReportOptions options = CurrentReportOptions(*m_f->data);
    options.selection = selection;
    options.includeNotes = notes;
    QTextDocument document;
    document.setHtml(
        TaskReportHtml(LoadTaskReport(m_f->data->queries(), TaskListFixture::Me, options), options));
    return document.toPlainText();
}

// Each row passes the selection as an int that `selectionsAndNotes` casts to
// `TaskReportSelection`. It also lists the texts that must appear and the texts that must not.
void TestTaskReport::selectionsAndNotes_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("notes");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList mine{QStringLiteral("Mine to do"), QStringLiteral("Mine killed"),
                           QStringLiteral("Unread of Bruno's turn")};
    const QStringList others{QStringLiteral("In course with Bruno")};
    QTest::newRow("mine, with notes")
        << 1 << true
        << (mine + QStringList{QStringLiteral("Newest remark"), QStringLiteral("Body of mine"),
                               QStringLiteral("Tasks that require my attention - Include Task Comments")})
        << (others + QStringList{QStringLiteral("Closed long ago")});
    // Selection 2 without notes: "Killed in course" must be absent even though it was seeded with
    // Bruno. With notes off, the heading must not carry "Include Task Comments".
    QTest::newRow("others, no killed task")
        << 2 << false << (others + QStringList{QStringLiteral("Tasks in course")})
        << (mine + QStringList{QStringLiteral("Killed in course"), QStringLiteral("Include Task Comments")});
    // With notes off, neither the note nor the task body may appear, even for the selection that
    // prints both lists.
    QTest::newRow("both, without notes")
        << 3 << false << (mine + others)
        << QStringList{QStringLiteral("Newest remark"), QStringLiteral("Body of mine"),
                       QStringLiteral("Closed long ago")};
}

// Runs once per data row. `QVERIFY2` reports the missing or unexpected string itself, so a failure
// names the text at fault.
void TestTaskReport::selectionsAndNotes()
{
    QFETCH(int, selection);
    QFETCH(bool, notes);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QString text = reportText(static_cast<TaskReportSelection>(selection), notes);
    for (const QString& p : present)
        QVERIFY2(text.contains(p), qPrintable(p));
    for (const QString& a : absent)
        QVERIFY2(!text.contains(a), qPrintable(a));
    // With notes, the newest note comes before the task's body.
    if (notes)
        QVERIFY(text.indexOf(QStringLiteral("Newest remark")) < text.indexOf(QStringLiteral("Body of mine")));
}

// Triggering the print action must create the dialog as a child of the window, where `findChild`
// finds it. Clearing one box keeps Accept usable. Clearing both disables Accept and the notes box.
// Checking "others" again gives selection 2.
void TestTaskReport::dialogFromMainWindow()
{
    TfrmPlomoMainWindow window(*m_f->data);
    WirePrintTaskList(*m_f->data, window);
    QAction* print = window.action(QLatin1String(ActionNames::actPrintTasklist));
    print->trigger();
    auto* dialog = window.findChild<TfrmPrintConfiguration*>();
    QVERIFY(dialog);
    dialog->chkMyTasks()->setChecked(false);
    QVERIFY(dialog->btnAccept()->isEnabled());
    dialog->chkTaskstoOthers()->setChecked(false);
    QVERIFY(!dialog->btnAccept()->isEnabled());
    QVERIFY(!dialog->chkIncludeNotes()->isEnabled());
    dialog->chkTaskstoOthers()->setChecked(true);
    QVERIFY(dialog->chkIncludeNotes()->isEnabled());
    QCOMPARE(int(dialog->options().selection), 2);
    dialog->close();
}

// Skipped where `pdftotext` is missing, so the test passes on machines without it.
void TestTaskReport::longReportPrintsEveryTaskWhole()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // Twelve copies of a sentence of about forty characters make each body wrap inside its cell.
    // This spreads 300 tasks over many pages and forces rows to meet page breaks.
    const QString longBody = QStringLiteral("A long text that wraps inside its cell. ").repeated(12);
    for (int i = 1; i <= 300; ++i)
        m_f->arrive(1000 + i, 10, TaskListFixture::Bruno, TaskListFixture::Me, TaskListFixture::Me, true, 5,
                    QStringLiteral("Report%1Task").arg(i), TaskListFixture::Me, longBody);
    TfrmPrintConfiguration dialog(*m_f->data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    dialog.Print(printer);
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess run;
    // With `-layout`, columns keep their places; `-` sends the text to standard output. Pages in
    // that output are separated by form feed characters.
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 60 seconds for the conversion of the long PDF before failing.
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    QVERIFY(pages.size() > 10);
    // Every task's title is on one page, whole, and once.
    for (int i = 1; i <= 300; ++i) {
        // The trailing "Task" keeps "Report1Task" from matching inside "Report10Task" or
        // "Report100Task". A count of exactly 1 fails both for a title lost or cut at a page break
        // and for a row printed twice.
        const QString title = QStringLiteral("Report%1Task").arg(i);
        int found = 0;
        for (const QString& page : pages)
            found += int(page.count(title));
        QVERIFY2(found == 1, qPrintable(title));
    }
}

// Regression: the header band was printed once at the top of the first page, the column header
// too, and the notes had no sub-headings.
void TestTaskReport::everyPrintedPageCarriesTheBandAndTheColumns()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    for (int i = 1; i <= 60; ++i) {
        m_f->arrive(2000 + i, 10, TaskListFixture::Bruno, TaskListFixture::Me, TaskListFixture::Me, true, 5,
                    QStringLiteral("Printed%1Task").arg(i), TaskListFixture::Me,
                    QStringLiteral("The body of task %1").arg(i));
        m_f->addNote(2000 + i, QStringLiteral("A note on task %1").arg(i));
    }
    // Gives the profile a first name, so the full name checked on every page below is not empty.
    m_f->data->session().Profile.firstName = QStringLiteral("Ana");
    TfrmPrintConfiguration dialog(*m_f->data);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    dialog.Print(printer);

    QProcess run;
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    // The output may end with a form feed, leaving an empty last chunk. Dropping it keeps the
    // per-page checks from failing on a page that was never printed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    const QString title = QStringLiteral("All tasks - Include Task Comments");
    for (int p = 0; p < pages.size(); ++p) {
        const QString& page = pages.at(p);
        const QString where = QStringLiteral("page %1: ").arg(p + 1) + page.left(400);
        QVERIFY2(page.contains(QStringLiteral("Tarvix")), qPrintable(where));
        // Page numbers are 1-based, so chunk index 0 must read "Page 1".
        QVERIFY2(page.contains(QStringLiteral("Page %1").arg(p + 1)), qPrintable(where));
        QVERIFY2(page.contains(m_f->data->session().Profile.fullName()), qPrintable(where));
        QVERIFY2(page.contains(title), qPrintable(where));
        QVERIFY2(page.contains(QStringLiteral("Task Status")) && page.contains(QStringLiteral("Time Left")),
                 qPrintable(where));
    }
    // Each task once, with its note and body under the sub-headings.
    const QString all = pages.join(QLatin1Char('\n'));
    for (int i = 1; i <= 60; ++i) {
        QCOMPARE(all.count(QStringLiteral("Printed%1Task").arg(i)), 1);
        QVERIFY(all.contains(QStringLiteral("A note on task %1").arg(i)));
    }
    // The notes' sub-headings, once over each task's entries.
    QVERIFY(all.count(QStringLiteral("Note Date")) >= 60);
}

// Regression: both export actions stayed enabled while nobody was signed in.
void TestTaskReport::exportsFollowTheSignIn()
{
    // Setting an empty `TUserProfile` stands for signing out. Both export actions must then be
    // disabled, in step with the print action, and be enabled again once the saved profile is
    // restored.
    TfrmPlomoMainWindow window(*m_f->data);
    WireTaskExport(*m_f->data, window);
    QAction* all = window.findChild<QAction*>(QStringLiteral("actExport"));
    QAction* view = window.findChild<QAction*>(QStringLiteral("actExportView"));
    QVERIFY(all && view);
    QVERIFY(all->isEnabled() && view->isEnabled());
    const TUserProfile me = m_f->data->session().Profile;
    m_f->data->session().setProfile(TUserProfile{});
    QVERIFY(!all->isEnabled());
    QVERIFY(!view->isEnabled());
    QCOMPARE(all->isEnabled(), window.action(QLatin1String(ActionNames::actPrintTasklist))->isEnabled());
    m_f->data->session().setProfile(me);
    QVERIFY(all->isEnabled() && view->isEnabled());
}

// The export action must sit in the same menu as the print action, directly after it.
void TestTaskReport::exportFromTheMenu()
{
    TfrmPlomoMainWindow window(*m_f->data);
    WireTaskExport(*m_f->data, window);
    auto* action = window.findChild<QAction*>(QStringLiteral("actExport"));
    QVERIFY(action);
    QAction* print = window.action(QLatin1String(ActionNames::actPrintTasklist));
    QMenu* menu = nullptr;
    for (QMenu* m : window.findChildren<QMenu*>())
        if (m->actions().contains(action))
            menu = m;
    QVERIFY(menu);
    QCOMPARE(menu->actions().indexOf(action), menu->actions().indexOf(print) + 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    // `trigger` blocks inside the file dialog's modal loop. This zero-delay timer fires within
    // that loop, picks the active modal dialog, selects the target path and accepts it, so the
    // export goes on without user input.
    QTimer::singleShot(0, [&path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    action->trigger();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY(csv.startsWith("ID,Status,Due,Subject"));
    QVERIFY(csv.contains("In course with Bruno"));

    // After switching to language 2 the action's text must change. `m_languages` is set back to 1
    // so later tests see their expected captions.
    window.SwitchLanguage(2);
    QCOMPARE(action->text(), QStringLiteral("E&xportar tareas..."));
    m_languages->setLanguage(1);
}

// "Export Tasks in the Current View..." writes what the view shows; "Export Tasks..." both lists.
void TestTaskReport::exportOfTheCurrentView()
{
    using F = TaskListFixture;
    // Adds task 207 after `init`, for the past-due view below. The checks that follow expect it in
    // the view export and in the full export.
    m_f->arrive(207, 10, F::Bruno, F::Me, F::Me, true, -1, QStringLiteral("Overdue of mine"));
    TfrmPlomoMainWindow window(*m_f->data);
    WireTaskExport(*m_f->data, window);
    window.SetView(TaskView::PastDue);
    QTemporaryDir dir;
    // Returns an empty array when the action is missing or the file cannot be read. The `contains`
    // checks then fail instead of the test crashing. The inner lambda copies `path` because the
    // timer may fire after this call returns.
    const auto exportWith = [&window, &dir](const char* actionName, const QString& name) {
        const QString path = dir.filePath(name);
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        auto* action = window.findChild<QAction*>(QLatin1String(actionName));
        if (!action)
            return QByteArray();
        action->trigger();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray view = exportWith("actExportView", QStringLiteral("view.csv"));
    QVERIFY(view.contains("Overdue of mine"));
    QVERIFY(!view.contains("In course with Bruno"));
    QVERIFY(!view.contains("Mine to do"));
    const QByteArray all = exportWith("actExport", QStringLiteral("all.csv"));
    QVERIFY(all.contains("Overdue of mine"));
    QVERIFY(all.contains("In course with Bruno"));
    QVERIFY(all.contains("Mine to do"));
}

// `QTEST_MAIN` creates the `QApplication` that the windows, dialogs and printer need. The `.moc`
// include is required because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TestTaskReport)
#include "tst_taskreport.moc"
