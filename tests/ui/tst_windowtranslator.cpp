/*
 * Tests WindowTranslator, which sets a window's captions from the table named when it is created
 * and calls the window's handler for texts built at run time. TestWindow holds one control of each
 * captioned kind and runs retranslate() once in its constructor; captions() reads back every
 * caption in the same order as the expected lists. Each test builds its own LanguageTable from
 * testLanguageDirectory() and switches its language, then polls until the open windows, whether
 * shown or hidden, display the new texts. The tests also check the handler run count, that
 * controls without a table entry keep their text, and that a child window is translated only by
 * its own table.
 */
#include "lang/LanguageTable.h"
#include "lang/TestLanguages.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Creates a control, names it and adds it to the parent's layout; the parent must already have a
// layout, because layout() is used without a check.
template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(control);
    return control;
}

// A window laid out as the program's windows are: named controls, a table "fTest", and a
// handler that fills a label with a keyed text, as windows do for texts built at run time.
class TestWindow : public QDialog
{
public:
    explicit TestWindow(QWidget* parent = nullptr) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmTest"));
        // Every "design" text is a placeholder that the table must replace.
        setWindowTitle(QStringLiteral("design"));
        new QVBoxLayout(this);
        named<QLabel>(this, "lblName")->setText(QStringLiteral("design"));
        // The table has no entry for this label, so its text must survive every switch.
        named<QLabel>(this, "lblUnlisted")->setText(QStringLiteral("keep me"));
        // Left empty here; only the handler fills it.
        named<QLabel>(this, "lblGreeting");
        named<QPushButton>(this, "btnOk");
        named<QCheckBox>(this, "chkRemember");
        named<QRadioButton>(this, "rbManual");
        named<QGroupBox>(this, "grpOptions");
        auto* tabs = named<QTabWidget>(this, "pcPages");
        // The page gets no parent here; addTab reparents it into the tab widget.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tsFirst"));
        tabs->addTab(page, QStringLiteral("design"));
        auto* days = named<QComboBox>(this, "cmbDays");
        // The item data and the current index are checked later to prove that retranslating
        // replaces only the item texts.
        days->addItem(QStringLiteral("d1"), 10);
        days->addItem(QStringLiteral("d2"), 20);
        days->setCurrentIndex(1);
        auto* menuBar = named<QMenuBar>(this, "mnuMain");
        auto* file = menuBar->addMenu(QStringLiteral("design"));
        file->setObjectName(QStringLiteral("mnuFile"));
        // The action's parent is the window, so findChild can find it; its tooltip is translated
        // as well as its text.
        auto* go = new QAction(QStringLiteral("design"), this);
        go->setObjectName(QStringLiteral("actGo"));
        file->addAction(go);

        // The handler counts its runs and fills the greeting from the table's stGreeting entry.
        m_language = new WindowTranslator(this, QStringLiteral("fTest"), [this] {
            ++handlerRuns;
            findChild<QLabel*>(QStringLiteral("lblGreeting"))->setText(m_language->text(u"stGreeting"));
        });
        // This first run is why a new window reports handlerRuns of 1.
        m_language->retranslate();
    }

    // Every caption the table sets, in one list for comparison.
    QStringList captions() const
    {
        const auto* days = findChild<QComboBox*>(QStringLiteral("cmbDays"));
        const auto* go = findChild<QAction*>(QStringLiteral("actGo"));
        // The order of this list must match the order of the caption lists below.
        return {windowTitle(),
                findChild<QLabel*>(QStringLiteral("lblName"))->text(),
                findChild<QLabel*>(QStringLiteral("lblGreeting"))->text(),
                findChild<QPushButton*>(QStringLiteral("btnOk"))->text(),
                findChild<QCheckBox*>(QStringLiteral("chkRemember"))->text(),
                findChild<QRadioButton*>(QStringLiteral("rbManual"))->text(),
                findChild<QGroupBox*>(QStringLiteral("grpOptions"))->title(),
                findChild<QTabWidget*>(QStringLiteral("pcPages"))->tabText(0),
                findChild<QMenu*>(QStringLiteral("mnuFile"))->title(),
                go->text(),
                go->toolTip(),
                days->itemText(0),
                days->itemText(1)};
    }

    // Counts handler runs, so tests can see a language switch handled exactly once.
    int handlerRuns = 0;

private:
    WindowTranslator* m_language = nullptr;
};

QStringList englishCaptions()
{
    // In captions() order: "Start now" is actGo's tooltip, and the two day names are the combo
    // items.
    return {"Test Window", "Name",  "Hello", "&Ok",       "Remember me", "Manual", "Options",
            "First Page",  "&File", "Go",    "Start now", "Monday",      "Tuesday"};
}

QStringList spanishCaptions()
{
    return {"Ventana de prueba", "Nombre",   "Hola", "&Aceptar",      "Recordarme", "Manual", "Opciones",
            "Primera página",    "&Archivo", "Ir",   "Empezar ahora", "Lunes",      "Martes"};
}

QStringList germanCaptions()
{
    return {"Testfenster",   "Name",     "Hallo",       "&OK",    "Angemeldet bleiben",
            "Manuell",       "Optionen", "Erste Seite", "&Datei", "Los",
            "Jetzt starten", "Montag",   "Dienstag"};
}

} // namespace

class TestWindowTranslator : public QObject
{
    Q_OBJECT

private slots:
    void windowStartsInActiveLanguage_data();
    void windowStartsInActiveLanguage();
    void switchRetranslatesOpenWindowsOnce();
    void controlsWithoutEntryKeepTheirText();
    void childWindowKeepsItsOwnTable();
};

void TestWindowTranslator::windowStartsInActiveLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");

    // The language is passed to setLanguage as a plain int; the row names give the language for
    // each number.
    QTest::newRow("English") << 1 << englishCaptions();
    QTest::newRow("Spanish") << 2 << spanishCaptions();
    QTest::newRow("German") << 3 << germanCaptions();
}

void TestWindowTranslator::windowStartsInActiveLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);

    // The language is set before the window exists, so the constructor's single retranslate must
    // already give these captions.
    LanguageTable languages(testLanguageDirectory());
    QVERIFY(languages.setLanguage(language));
    TestWindow window;
    QCOMPARE(window.captions(), captions);
    QCOMPARE(window.handlerRuns, 1);
}

void TestWindowTranslator::switchRetranslatesOpenWindowsOnce()
{
    LanguageTable languages(testLanguageDirectory());
    TestWindow shown;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    // This window is never shown but must follow every switch as well.
    TestWindow hidden;
    QCOMPARE(shown.captions(), englishCaptions());

    QVERIFY(languages.setLanguage(Language::Spanish));
    QTRY_COMPARE(shown.captions(), spanishCaptions());
    QTRY_COMPARE(hidden.captions(), spanishCaptions());

    QVERIFY(languages.setLanguage(Language::German));
    QTRY_COMPARE(shown.captions(), germanCaptions());
    QTRY_COMPARE(hidden.captions(), germanCaptions());

    // One run at creation and one per switch, though each switch sends several events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(shown.handlerRuns, 3);
    QCOMPARE(hidden.handlerRuns, 3);

    const auto* days = shown.findChild<QComboBox*>(QStringLiteral("cmbDays"));
    // The selection and item data survive the item texts being replaced.
    QCOMPARE(days->currentIndex(), 1);
    QCOMPARE(days->itemData(1).toInt(), 20);
}

void TestWindowTranslator::controlsWithoutEntryKeepTheirText()
{
    LanguageTable languages(testLanguageDirectory());
    TestWindow window;
    QVERIFY(languages.setLanguage(Language::German));
    // Two handler runs mean the German switch has been handled, so the unchanged texts below are
    // final.
    QTRY_COMPARE(window.handlerRuns, 2);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblUnlisted"))->text(), QStringLiteral("keep me"));
    // The table gives no tooltip for btnOk, so none is added.
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("btnOk"))->toolTip(), QString());
}

void TestWindowTranslator::childWindowKeepsItsOwnTable()
{
    LanguageTable languages(testLanguageDirectory());
    TestWindow parent;
    // The child dialog is parented to the translated window, so its controls are also descendants
    // of the parent window.
    auto* child = new QDialog(&parent);
    new QVBoxLayout(child);
    auto* childName = named<QLabel>(child, "lblName");
    // The parent's table has a caption for btnOk, the child's has none.
    auto* childButton = named<QPushButton>(child, "btnOk");
    childButton->setText(QStringLiteral("child button"));
    // No handler is given; only the fChild table applies to this dialog.
    auto* childLanguage = new WindowTranslator(child, QStringLiteral("fChild"));
    childLanguage->retranslate();
    QCOMPARE(childName->text(), QStringLiteral("Child name"));

    QVERIFY(languages.setLanguage(Language::Spanish));
    QTRY_COMPARE(childName->text(), QStringLiteral("Nombre del hijo"));
    // Waiting for the parent's handler as well shows the parent has handled the switch before the
    // child's texts are checked again.
    QTRY_COMPARE(parent.handlerRuns, 2);
    QCOMPARE(childName->text(), QStringLiteral("Nombre del hijo"));
    // The child's button keeps its own text, although the parent's table has a caption for that
    // name.
    QCOMPARE(childButton->text(), QStringLiteral("child button"));
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowTranslator)
#include "tst_windowtranslator.moc"
