/*
 * Runs the add-co-worker wizard: enter or import addresses, confirm the accounts, name new
 * accounts, write an introduction, review a summary and run the job. Steps 1, 2, 4, 5, 6 and 7
 * each have a stacked page and an action that leaves them. Continue is bound to the current step's
 * action and mirrors its text and enabled state. Each enterStep method shows its page, records the
 * step in a short history for Back, and may skip ahead when the step has nothing to do. m_list,
 * built in step1, holds the per-address choices every later step reads and edits.
 */
#include "coworkers/windows/fAddCoworker.h"

#include "coworkers/CoworkerRelations.h"
#include "lang/LanguageTable.h"
#include "net/ServiceRequests.h"
#include "protocol/DataPacket.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"
#include "util/EmailUtils.h"
#include "util/PrivateFiles.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Both the dialog's object name and the table key its texts are looked up under.
const QString Table = QStringLiteral("fAddCoworker");
// Back can retrace at most this many steps. Older ones drop off the front.
constexpr int MaxHistory = 7;

// Step number to page index.
int pageOf(int step)
{
    // There is no step 3. Step 7 and any unlisted number map to index 5, the done page, which is
    // the sixth page added.
    switch (step) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    case 6:
        return 4;
    default:
        return 5;
    }
}

QWidget* page(QStackedWidget* pages, const char* name)
{
    auto* w = new QWidget(pages);
    w->setObjectName(QLatin1String(name));
    pages->addWidget(w);
    return w;
}

QLabel* label(QWidget* parent, const char* name, bool wrap = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(wrap);
    return l;
}

// The destructor restores the cursor on every return path.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmAddCoworker::TfrmAddCoworker(CoworkerRelations& relations, ServiceRequests& requests, Openers openers,
                                 QWidget* parent)
    : QDialog(parent), m_relations(relations), m_requests(requests), m_openers(std::move(openers))
{
    setObjectName(Table);
    resize(620, 440);
    // Each action is named, owned by and added to the dialog, so action() can find it by object
    // name.
    const auto act = [this](const char* name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    m_actStep1 = act("actStep1");
    m_actStep2 = act("actStep2");
    m_actStep4 = act("actStep4");
    m_actStep5 = act("actStep5");
    m_actStep6 = act("actStep6");
    m_actFinish = act("actFinish");
    m_actImport = act("actImportFromOutlook");
    m_actSearch = act("actAdvSearch");
    m_actUpdateAccountData = act("actUpdateAccountData");
    m_actPreview = act("actPreview");

    auto* layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pcAddCoworker"));
    layout->addWidget(m_pages, 1);

    // 1: the addresses.
    QWidget* p1 = page(m_pages, "tsSelectEmails");
    auto* l1 = new QVBoxLayout(p1);
    // Each page's heading is the buddy of its field: a screen reader names the field after it.
    QLabel* step1Title = label(p1, "lblStep1Title");
    l1->addWidget(step1Title);
    l1->addWidget(label(p1, "lblStep1Exp", true));
    m_edtEmail = new QLineEdit(p1);
    step1Title->setBuddy(m_edtEmail);
    m_edtEmail->setObjectName(QStringLiteral("edtEmailAddress"));
    // Only letters, digits, blank, ",", ";", ".", "@", "_" and "-" can be typed. That is enough
    // for one or several addresses separated by blanks, commas or semicolons.
    m_edtEmail->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9 ,;.@_-]*")), m_edtEmail));
    l1->addWidget(m_edtEmail);
    auto* row1 = new QHBoxLayout;
    auto* btnImport = new QPushButton(p1);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    auto* btnSearch = new QPushButton(p1);
    btnSearch->setObjectName(QStringLiteral("btnadvSearch"));
    row1->addWidget(btnImport);
    row1->addWidget(btnSearch);
    row1->addStretch(1);
    l1->addLayout(row1);
    l1->addStretch(1);
    connect(btnImport, &QPushButton::clicked, m_actImport, &QAction::trigger);
    connect(btnSearch, &QPushButton::clicked, m_actSearch, &QAction::trigger);

    // 2: confirmation.
    QWidget* p2 = page(m_pages, "tsConfirmAccounts");
    auto* l2 = new QVBoxLayout(p2);
    m_lblStep2Title = label(p2, "lblStep2Title");
    QFont bold = m_lblStep2Title->font();
    bold.setBold(true);
    m_lblStep2Title->setFont(bold);
    m_lblStep2Exp = label(p2, "lblStep2Exp", true);
    m_clAccounts = new QListWidget(p2);
    m_clAccounts->setObjectName(QStringLiteral("clSelectedAccounts"));
    m_lblStep2Title->setBuddy(m_clAccounts);
    l2->addWidget(m_lblStep2Title);
    l2->addWidget(m_lblStep2Exp);
    l2->addWidget(m_clAccounts, 1);

    // 4: names of new accounts.
    QWidget* p4 = page(m_pages, "tsCompleteInfo");
    auto* l4 = new QVBoxLayout(p4);
    QLabel* step4Title = label(p4, "lblStep4Title");
    l4->addWidget(step4Title);
    m_lvIncomplete = new QTreeWidget(p4);
    step4Title->setBuddy(m_lvIncomplete);
    m_lvIncomplete->setObjectName(QStringLiteral("lvIncomplete"));
    m_lvIncomplete->setColumnCount(4);
    m_lvIncomplete->setRootIsDecorated(false);
    m_lvIncomplete->setAllColumnsShowFocus(true);
    m_lvIncomplete->header()->resizeSection(0, 220);
    l4->addWidget(m_lvIncomplete, 1);
    m_lblSelected = label(p4, "lblSelectedAddress");
    l4->addWidget(m_lblSelected);
    auto* form = new QFormLayout;
    m_edtFirst = new QLineEdit(p4);
    m_edtFirst->setObjectName(QStringLiteral("edtFirstName"));
    m_edtFirst->setMaxLength(64);
    m_edtLast = new QLineEdit(p4);
    m_edtLast->setObjectName(QStringLiteral("edtLastName"));
    m_edtLast->setMaxLength(128);
    m_edtInitials = new QLineEdit(p4);
    m_edtInitials->setObjectName(QStringLiteral("edtInitials"));
    m_edtInitials->setMaxLength(5);
    form->addRow(label(p4, "lblFirstName"), m_edtFirst);
    form->addRow(label(p4, "lblLastName"), m_edtLast);
    form->addRow(label(p4, "lblInitials"), m_edtInitials);
    l4->addLayout(form);
    auto* btnUpdate = new QPushButton(p4);
    btnUpdate->setObjectName(QStringLiteral("btnUpdateAccountData"));
    connect(btnUpdate, &QPushButton::clicked, m_actUpdateAccountData, &QAction::trigger);
    // The update button is a plain button, not bound to the action, so it follows the action's
    // enabled state through this connection.
    connect(m_actUpdateAccountData, &QAction::changed, btnUpdate,
            [this, btnUpdate] { btnUpdate->setEnabled(m_actUpdateAccountData->isEnabled()); });
    l4->addWidget(btnUpdate, 0, Qt::AlignRight);

    // 5: the introduction.
    QWidget* p5 = page(m_pages, "tsBuildNotificationMsg");
    auto* l5 = new QVBoxLayout(p5);
    QLabel* step5Title = label(p5, "lblStep5Title");
    l5->addWidget(step5Title);
    m_memIntroduction = new QPlainTextEdit(p5);
    step5Title->setBuddy(m_memIntroduction);
    m_memIntroduction->setObjectName(QStringLiteral("memIntroduction"));
    l5->addWidget(m_memIntroduction, 1);
    auto* btnPreview = new QPushButton(p5);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    connect(btnPreview, &QPushButton::clicked, m_actPreview, &QAction::trigger);
    l5->addWidget(btnPreview, 0, Qt::AlignRight);

    // 6: summary.
    QWidget* p6 = page(m_pages, "tsReadyToGo");
    auto* l6 = new QVBoxLayout(p6);
    QLabel* step6Title = label(p6, "lblStep6Title");
    l6->addWidget(step6Title);
    m_memResume = new QPlainTextEdit(p6);
    step6Title->setBuddy(m_memResume);
    m_memResume->setObjectName(QStringLiteral("memResume"));
    m_memResume->setReadOnly(true);
    l6->addWidget(m_memResume, 1);
    m_lblWorking = label(p6, "lblWorkingStatus", true);
    l6->addWidget(m_lblWorking);
    m_progress = new QProgressBar(p6);
    m_progress->setObjectName(QStringLiteral("pbAccounts"));
    l6->addWidget(m_progress);

    // 7: done.
    QWidget* p7 = page(m_pages, "tsDone");
    auto* l7 = new QVBoxLayout(p7);
    QLabel* done = label(p7, "lblDone");
    l7->addWidget(done);
    m_memResultLog = new QPlainTextEdit(p7);
    done->setBuddy(m_memResultLog);
    m_memResultLog->setObjectName(QStringLiteral("memResultLog"));
    m_memResultLog->setReadOnly(true);
    l7->addWidget(m_memResultLog, 1);

    auto* buttons = new QHBoxLayout;
    m_btnBack = new QPushButton(this);
    m_btnBack->setObjectName(QStringLiteral("btnBack"));
    m_btnContinue = new QPushButton(this);
    m_btnContinue->setObjectName(QStringLiteral("btnContinue"));
    m_btnContinue->setDefault(true);
    m_btnCancel = new QPushButton(this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(m_btnBack);
    buttons->addWidget(m_btnContinue);
    buttons->addWidget(m_btnCancel);
    layout->addLayout(buttons);

    connect(m_btnContinue, &QPushButton::clicked, this, &TfrmAddCoworker::Continue);
    connect(m_btnBack, &QPushButton::clicked, this, &TfrmAddCoworker::Back);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each step action moves on to the next step. actStep2 enters step 4, actStep4 enters step 5,
    // actStep5 enters step 6 and actStep6 runs the job.
    connect(m_actStep1, &QAction::triggered, this, [this] { step1(); });
    connect(m_actStep2, &QAction::triggered, this, [this] { enterStep4(); });
    connect(m_actStep4, &QAction::triggered, this, [this] { enterStep5(); });
    connect(m_actStep5, &QAction::triggered, this, [this] { enterStep6(); });
    connect(m_actStep6, &QAction::triggered, this, [this] { execute(); });
    connect(m_actFinish, &QAction::triggered, this, &QDialog::accept);
    // Step 1 cannot continue while the address field is empty.
    connect(m_edtEmail, &QLineEdit::textChanged, this,
            [this] { m_actStep1->setEnabled(!m_edtEmail->text().isEmpty()); });
    // Group headers carry no index in UserRole, so only address entries update the list. Either
    // way, step 2's labels and Continue state are refreshed.
    connect(m_clAccounts, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const QVariant index = item->data(Qt::UserRole);
        if (index.isValid())
            m_list.items[index.toInt()].selected = item->checkState() == Qt::Checked;
        updateStep2();
    });
    connect(m_lvIncomplete, &QTreeWidget::itemSelectionChanged, this, [this] { selectIncomplete(); });
    for (QLineEdit* edit : {m_edtFirst, m_edtLast, m_edtInitials})
        connect(edit, &QLineEdit::textChanged, this, [this] { updateStep4(); });
    connect(m_actUpdateAccountData, &QAction::triggered, this, [this] { updateAccountData(); });
    // Picked contacts are kept in m_picked so step1 can pass them to Build with the addresses. A
    // cancelled or empty pick leaves the field and m_picked untouched.
    connect(m_actImport, &QAction::triggered, this, [this] {
        if (!m_openers.pickContacts)
            return;
        const QList<TAddCoworkerItem> picked = m_openers.pickContacts(this, m_edtEmail->text());
        if (picked.isEmpty())
            return;
        m_picked = picked;
        QStringList addresses;
        for (const TAddCoworkerItem& item : picked)
            addresses.append(item.email);
        m_edtEmail->setText(addresses.join(QStringLiteral("; ")));
    });
    connect(m_actSearch, &QAction::triggered, this, [this] {
        if (!m_openers.directorySearch)
            return;
        const QString address = m_openers.directorySearch(this);
        if (!address.isEmpty())
            m_edtEmail->setText(address);
    });
    // The preview is addressed to the first new account without a user id, or else to the first
    // address of the list. It stays empty when the list is empty.
    connect(m_actPreview, &QAction::triggered, this, [this] {
        QString address;
        for (const TAddCoworkerItem& item : std::as_const(m_list.items)) {
            if (item.newAccount && item.userId < 0) {
                address = item.email;
                break;
            }
        }
        if (address.isEmpty() && !m_list.isEmpty())
            address = m_list.items.first().email;
        const QString html =
            m_relations.InvitationBody(m_requests, address, m_memIntroduction->toPlainText());
        if (m_openers.preview) {
            m_openers.preview(html);
            return;
        }
        // Without a preview hook, the page is written to Preview.html in the cache folder,
        // replacing any earlier one, and opened with the desktop's handler.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        PrivateFiles::makePrivateFolder(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("Preview.html")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(html.toUtf8());
            file.close();
            QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()));
        }
    });
    m_btnBack->setEnabled(false);
    m_actStep1->setEnabled(false);

    // The translator must exist before text() is called. The sample introduction is set after the
    // first retranslation, so it uses the current language. The step-1 binding comes last, so
    // Continue copies the action's text as it stands then.
    m_translator = new WindowTranslator(this, Table, [this] { languageChanged(); });
    m_translator->retranslate();
    m_memIntroduction->setPlainText(
        text("stSAMPLEINTRODUCTION").arg(m_relations.context().session.ProductTitle.trimmed()));
    bindContinue(m_actStep1);
    showPage(1);
}

// Looks the key up in this window's table through the translator.
QString TfrmAddCoworker::text(const char* key) const
{
    return m_translator->text(QString::fromLatin1(key));
}

QAction* TfrmAddCoworker::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// Continue copies the bound action's text again. Step 2's labels are recomputed because
// updateStep2 picks them from the list's state, not from their object names.
void TfrmAddCoworker::languageChanged()
{
    setWindowTitle(m_relations.context().session.ProductTitle.trimmed() + QLatin1Char(' ') +
                   m_translator->text(u"caption"));
    m_lvIncomplete->setHeaderLabels(
        {text("colEmail"), text("colFirstName"), text("colLastName"), text("colInitials")});
    if (m_bound)
        m_btnContinue->setText(m_bound->text());
    if (m_step == 2)
        updateStep2();
}

void TfrmAddCoworker::setAddresses(const QString& text)
{
    m_edtEmail->setText(text);
}

// Does its work only on the first show. When addresses were preset through setAddresses, step1 is
// queued so the dialog appears before the lookup starts.
void TfrmAddCoworker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_edtEmail->setFocus();
    if (!m_edtEmail->text().isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { step1(); }, Qt::QueuedConnection);
}

void TfrmAddCoworker::bindContinue(QAction* action)
{
    // Connections from the previous action's changed signal to this dialog are dropped. The
    // m_bound check in the lambda also stops a stale action from changing the button.
    if (m_bound)
        disconnect(m_bound, &QAction::changed, this, nullptr);
    m_bound = action;
    m_btnContinue->setText(action->text());
    m_btnContinue->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, this, [this, action] {
        if (m_bound == action) {
            m_btnContinue->setText(action->text());
            m_btnContinue->setEnabled(action->isEnabled());
        }
    });
}

void TfrmAddCoworker::Continue()
{
    // Pressing Continue does nothing while the bound action is disabled.
    if (m_bound && m_bound->isEnabled())
        m_bound->trigger();
}

void TfrmAddCoworker::push(int step)
{
    // A step equal to the last one recorded is not added twice. The oldest entry goes once the cap
    // is reached.
    if (!m_history.isEmpty() && m_history.last() == step)
        return;
    if (m_history.size() >= MaxHistory)
        m_history.removeFirst();
    m_history.append(step);
}

void TfrmAddCoworker::showPage(int step)
{
    m_step = step;
    m_pages->setCurrentIndex(pageOf(step));
}

void TfrmAddCoworker::Back()
{
    // Back does nothing on the done page. The current step is removed and the previous one taken
    // out, because entering it pushes it again. Example: history 1, 2, 4, 5 becomes 1, 2, and
    // enterStep(4) restores 1, 2, 4.
    if (m_history.size() < 2 || m_step == 7)
        return;
    m_history.removeLast();
    enterStep(m_history.takeLast());
}

void TfrmAddCoworker::enterStep(int step)
{
    switch (step) {
    case 1:
        // Returning to step 1 restarts the history with that step alone.
        m_history = {1};
        showPage(1);
        m_btnBack->setEnabled(false);
        bindContinue(m_actStep1);
        break;
    case 2:
        enterStep2();
        break;
    case 4:
        enterStep4();
        break;
    case 5:
        enterStep5();
        break;
    // Step 6 and any other number land on the summary.
    default:
        enterStep6();
        break;
    }
}

void TfrmAddCoworker::step1()
{
    BusyCursor busy;
    // Each run of step 1 starts a new history, so steps from an earlier pass are forgotten.
    m_history.clear();
    push(1);
    QStringList addresses;
    // A non-negative result is the index of the rejected entry in addresses, which the error
    // message quotes.
    const int invalid = ParseEmailList(m_edtEmail->text(), &addresses);
    if (invalid >= 0) {
        // The wait cursor is lifted while the error box is open and set again afterwards, so
        // BusyCursor's destructor still has one cursor to restore.
        QApplication::restoreOverrideCursor();
        ShowMessageDlg(MessageKind::Error, m_relations.context().session.ProductTitle, QString(),
                       text("stINVALIDEMAIL").arg(addresses.at(invalid)));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (addresses.isEmpty())
        return;
    // The service is asked which addresses have accounts. The list is then rebuilt from the
    // addresses, the picked contacts and that answer.
    const DataPacket accounts = m_relations.AccountsOf(addresses);
    m_list.Build(addresses, m_picked, accounts);
    fillAccounts();
    enterStep2();
}

void TfrmAddCoworker::fillAccounts()
{
    // Signals are blocked so rebuilding does not fire itemChanged for every checked entry.
    QSignalBlocker block(m_clAccounts);
    m_clAccounts->clear();
    // A group gets its bold, non-checkable header only when at least one item belongs to it. Each
    // entry stores its list index in UserRole. The groups come in a fixed order: current
    // co-workers, other existing accounts, new accounts.
    const auto group = [this](const char* key, auto belongs) {
        bool header = false;
        for (int i = 0; i < m_list.items.size(); ++i) {
            const TAddCoworkerItem& item = m_list.items.at(i);
            if (!belongs(item))
                continue;
            if (!header) {
                auto* h = new QListWidgetItem(text(key), m_clAccounts);
                QFont f = h->font();
                f.setBold(true);
                h->setFont(f);
                h->setFlags(Qt::ItemIsEnabled);
                header = true;
            }
            auto* entry = new QListWidgetItem(QStringLiteral("    ") + item.email, m_clAccounts);
            entry->setData(Qt::UserRole, i);
            entry->setCheckState(item.selected ? Qt::Checked : Qt::Unchecked);
            if (item.alreadyCoworker)
                entry->setFlags(Qt::ItemIsUserCheckable); // ticked for good, not enabled
            else
                entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        }
    };
    group("stGPALREADYCOWORKERS",
          [](const TAddCoworkerItem& i) { return i.userId >= 0 && i.alreadyCoworker; });
    group("stGPEXISTENTACCOUNTS",
          [](const TAddCoworkerItem& i) { return i.userId >= 0 && !i.alreadyCoworker; });
    group("stGPNEWACCOUNTS", [](const TAddCoworkerItem& i) { return i.userId < 0; });
}

void TfrmAddCoworker::enterStep2()
{
    // When every address already has an account, confirmation is skipped unless
    // m_forceConfirmation asks for it.
    if (m_list.existingCount == m_list.items.size() && !m_forceConfirmation) {
        enterStep4();
        return;
    }
    push(2);
    showPage(2);
    m_btnBack->setEnabled(true);
    bindContinue(m_actStep2);
    updateStep2();
}

void TfrmAddCoworker::updateStep2()
{
    // When every address is already a co-worker there is nobody to add, and Continue stays off.
    if (m_list.alreadyCount == m_list.items.size()) {
        m_lblStep2Title->setText(text("stTITNOBODYTOADD"));
        m_lblStep2Exp->setText(text("stEXPALREADYYOURCOWO"));
        m_actStep2->setEnabled(false);
        return;
    }
    m_lblStep2Title->setText(text("stTITCONFIRMSELECTION"));
    m_lblStep2Exp->setText(m_list.newCount == m_list.items.size() ? text("stEXPJUSTNEWACCOUNTS")
                                                                  : text("stEXPMIXOFACCOUNTS"));
    bool any = false;
    for (const TAddCoworkerItem& item : std::as_const(m_list.items))
        any = any || (item.selected && !item.alreadyCoworker);
    m_actStep2->setEnabled(any);
}

QList<int> TfrmAddCoworker::incompleteItems() const
{
    QList<int> out;
    for (int i = 0; i < m_list.items.size(); ++i) {
        const TAddCoworkerItem& item = m_list.items.at(i);
        // Only selected new addresses without a user id, and not yet co-workers, need names.
        if (item.selected && !item.alreadyCoworker && item.userId < 0 && item.newAccount)
            out.append(i);
    }
    return out;
}

void TfrmAddCoworker::enterStep4()
{
    // With no new accounts, both the names page and the introduction page are skipped. With new
    // accounts that need no names, only the names page is skipped.
    if (m_list.newCount == 0) {
        enterStep6();
        return;
    }
    const QList<int> items = incompleteItems();
    if (items.isEmpty()) {
        enterStep5();
        return;
    }
    push(4);
    showPage(4);
    m_btnBack->setEnabled(true);
    bindContinue(m_actStep4);
    {
        // Each row keeps its list index in UserRole. Signals are blocked so clearing and filling
        // do not reload the fields midway.
        QSignalBlocker block(m_lvIncomplete);
        m_lvIncomplete->clear();
        for (int index : items) {
            const TAddCoworkerItem& item = m_list.items.at(index);
            auto* row = new QTreeWidgetItem(m_lvIncomplete,
                                            {item.email, item.firstName, item.lastName, item.initials});
            row->setData(0, Qt::UserRole, index);
        }
    }
    // The first row is made current and the fields are loaded from it.
    m_lvIncomplete->setCurrentItem(m_lvIncomplete->topLevelItem(0));
    selectIncomplete();
    updateStep4();
}

void TfrmAddCoworker::selectIncomplete()
{
    QTreeWidgetItem* row = m_lvIncomplete->currentItem();
    // The fields are editable only while a row is selected. Otherwise they and the label are
    // cleared.
    const bool selected = row && row->isSelected();
    for (QLineEdit* edit : {m_edtFirst, m_edtLast, m_edtInitials})
        edit->setEnabled(selected);
    if (!selected) {
        m_lblSelected->clear();
        for (QLineEdit* edit : {m_edtFirst, m_edtLast, m_edtInitials})
            edit->clear();
    } else {
        const TAddCoworkerItem& item = m_list.items.at(row->data(0, Qt::UserRole).toInt());
        m_lblSelected->setText(text("stSINOWSELECTED").arg(item.email));
        m_edtFirst->setText(item.firstName);
        m_edtLast->setText(item.lastName);
        m_edtInitials->setText(item.initials);
    }
    updateStep4();
}

void TfrmAddCoworker::updateAccountData()
{
    QTreeWidgetItem* row = m_lvIncomplete->currentItem();
    if (!row)
        return;
    // Typed values are trimmed, stored in the list item and shown in its row. The current row then
    // moves to the next one, and its selection change loads that row into the fields.
    TAddCoworkerItem& item = m_list.items[row->data(0, Qt::UserRole).toInt()];
    item.firstName = m_edtFirst->text().trimmed();
    item.lastName = m_edtLast->text().trimmed();
    item.initials = m_edtInitials->text().trimmed();
    row->setText(1, item.firstName);
    row->setText(2, item.lastName);
    row->setText(3, item.initials);
    const int at = m_lvIncomplete->indexOfTopLevelItem(row);
    if (at + 1 < m_lvIncomplete->topLevelItemCount())
        m_lvIncomplete->setCurrentItem(m_lvIncomplete->topLevelItem(at + 1));
    updateStep4();
}

void TfrmAddCoworker::updateStep4()
{
    QTreeWidgetItem* row = m_lvIncomplete->currentItem();
    // Update needs a selected row with all three fields filled. Continue needs every address on
    // the page to have all three values stored, so text typed but not applied with Update does not
    // count.
    m_actUpdateAccountData->setEnabled(row && row->isSelected() && !m_edtFirst->text().isEmpty() &&
                                       !m_edtLast->text().isEmpty() && !m_edtInitials->text().isEmpty());
    bool complete = true;
    for (int index : incompleteItems()) {
        const TAddCoworkerItem& item = m_list.items.at(index);
        complete =
            complete && !item.firstName.isEmpty() && !item.lastName.isEmpty() && !item.initials.isEmpty();
    }
    m_actStep4->setEnabled(complete);
}

void TfrmAddCoworker::enterStep5()
{
    push(5);
    showPage(5);
    m_btnBack->setEnabled(true);
    bindContinue(m_actStep5);
    // The user's full name is appended only when the text does not already contain it, so coming
    // back to this page does not add it twice.
    const QString name = m_relations.context().session.Profile.fullName();
    if (!m_memIntroduction->toPlainText().contains(name))
        m_memIntroduction->appendPlainText(name);
}

void TfrmAddCoworker::enterStep6()
{
    push(6);
    showPage(6);
    m_btnBack->setEnabled(true);
    QStringList lines;
    // Singular or plural text is chosen by the count. An empty group adds no line.
    if (m_list.existingCount > 0)
        lines.append(m_list.existingCount == 1 ? text("stRESADDEXISTENT1")
                                               : text("stRESADDEXISTENT").arg(m_list.existingCount));
    if (m_list.newCount > 0)
        lines.append(m_list.newCount == 1 ? text("stRESNEWACCOUNT1")
                                          : text("stRESNEWACCOUNTS").arg(m_list.newCount));
    m_memResume->setPlainText(lines.join(QLatin1Char('\n')));
    m_lblWorking->clear();
    m_progress->setValue(0);
    bindContinue(m_actStep6);
}

void TfrmAddCoworker::execute()
{
    // The run action is disabled first, so a second click cannot start the job again.
    m_actStep6->setEnabled(false);
    BusyCursor busy;
    // The maximum is at least 1, so an empty list never gives the bar a zero range.
    m_progress->setRange(0, qMax(1, m_list.newCount + m_list.existingCount));
    m_progress->setValue(0);
    AddCoworkerRun::Hooks hooks;
    // Both hooks process pending events so the label and the progress bar repaint while the run
    // blocks the dialog.
    hooks.working = [this](const QString& email, bool newAccount) {
        m_lblWorking->setText(text(newAccount ? "stCREATINGACCOUNT" : "stADDINGCOWORKER").arg(email));
        QCoreApplication::processEvents();
    };
    hooks.advanced = [this] {
        m_progress->setValue(m_progress->value() + 1);
        QCoreApplication::processEvents();
    };
    hooks.recordError = m_openers.recordError;
    AddCoworkerRun run(m_relations, m_requests, hooks);
    // Language id 1 is used when no language table is loaded.
    const int language = LanguageTable::current() ? LanguageTable::current()->languageId() : 1;
    const QStringList log = run.Execute(m_list, m_memIntroduction->toPlainText(), language);
    m_memResultLog->setPlainText(log.join(QLatin1Char('\n')));
    push(7);
    showPage(7);
    // Back and Cancel are disabled after the run. Continue is left bound to the finish action,
    // which accepts the dialog.
    m_btnBack->setEnabled(false);
    m_btnCancel->setEnabled(false);
    bindContinue(m_actFinish);
}
