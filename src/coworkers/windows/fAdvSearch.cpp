/*
 * Builds the directory search dialog: criteria fields, a country box, a results list and one
 * default button that takes its text, enabled state and click from whichever action is bound to
 * it. Editing any criterion binds the button to search. A non-empty selection, or a search that
 * returns users, binds it to select, which accepts the dialog. updateActions recomputes the
 * enabled states from the online flag, the criteria and the selection. The online flag is read
 * once in the constructor; when offline, the country box holds only "ALL", search stays disabled,
 * and the first show reports the server as offline.
 */
#include "coworkers/windows/fAdvSearch.h"

#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Used both as the dialog's object name and as the table passed to WindowTranslator.
const QString Table = QStringLiteral("fAdvSearch");
}

TfrmAdvSearch::TfrmAdvSearch(CoworkerRelations& relations, const QStringList& countries, QWidget* parent)
    : QDialog(parent), m_relations(relations)
{
    setObjectName(Table);
    resize(720, 480);
    // Each action is parented to and added to the dialog, so action(name) finds it through
    // findChild by object name.
    const auto act = [this](const char* name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        addAction(a);
        return a;
    };
    m_actSearch = act("actSearch");
    m_actSelect = act("actSelect");
    m_actClear = act("actClear");
    m_actClose = act("actClose");

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gbCriteria"));
    auto* form = new QFormLayout(group);
    const auto line = [group, form](const char* name, const char* labelName) {
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(name));
        auto* label = new QLabel(group);
        label->setObjectName(QLatin1String(labelName));
        form->addRow(label, edit);
        return edit;
    };
    m_first = line("edFirstName", "lblFirstName");
    m_last = line("edLastName", "lblLastName");
    m_company = line("edCompany", "lblCompany");
    m_city = line("edCity", "lblCity");
    m_country = new QComboBox(group);
    m_country->setObjectName(QStringLiteral("cbxCountry"));
    auto* countryLabel = new QLabel(group);
    countryLabel->setObjectName(QStringLiteral("lblCountry"));
    form->addRow(countryLabel, m_country);
    m_web = line("edWeb", "lblWeb");
    layout->addWidget(group);

    m_results = new QTreeWidget(this);
    m_results->setObjectName(QStringLiteral("lvResults"));
    m_results->setColumnCount(5);
    m_results->setRootIsDecorated(false);
    m_results->setAllColumnsShowFocus(true);
    layout->addWidget(m_results, 1);
    m_lblResult = new QLabel(this);
    m_lblResult->setObjectName(QStringLiteral("lblResult"));
    layout->addWidget(m_lblResult);

    auto* buttons = new QHBoxLayout;
    m_btnSearch = new QPushButton(this);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_btnSearch->setDefault(true);
    auto* btnClear = new QPushButton(this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    auto* btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addStretch(1);
    buttons->addWidget(m_btnSearch);
    buttons->addWidget(btnClear);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    // Sampled once: a later change in the session's online state neither enables search nor loads
    // the countries.
    m_online = m_relations.context().session.isOnline();
    // Index 0 is "ALL"; criteria() sets no country while it is selected, so "ALL" means no country
    // filter.
    m_country->addItem(QStringLiteral("ALL"));
    if (m_online)
        m_country->addItems(countries);
    m_country->setCurrentIndex(0);

    // Enter or a click fires whichever action bindSearchButton last bound, and only while that
    // action is enabled, so the same button either searches or selects.
    connect(m_btnSearch, &QPushButton::clicked, this, [this] {
        if (m_bound && m_bound->isEnabled())
            m_bound->trigger();
    });
    connect(btnClear, &QPushButton::clicked, m_actClear, &QAction::trigger);
    connect(m_actClear, &QAction::changed, btnClear,
            [this, btnClear] { btnClear->setEnabled(m_actClear->isEnabled()); });
    connect(btnClose, &QPushButton::clicked, m_actClose, &QAction::trigger);
    connect(m_actSearch, &QAction::triggered, this, &TfrmAdvSearch::Search);
    connect(m_actClear, &QAction::triggered, this, &TfrmAdvSearch::Clear);
    connect(m_actSelect, &QAction::triggered, this, &QDialog::accept);
    connect(m_actClose, &QAction::triggered, this, &QDialog::reject);
    // Editing any criterion rebinds the button to search even when results are shown, so Enter
    // runs a new search instead of selecting an old row.
    for (QLineEdit* edit : {m_first, m_last, m_company, m_city, m_web}) {
        connect(edit, &QLineEdit::textChanged, this, [this] {
            bindSearchButton(m_actSearch);
            updateActions();
        });
    }
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] {
        bindSearchButton(m_actSearch);
        updateActions();
    });
    // updateActions runs first so actSelect is already enabled when bindSearchButton copies its
    // state to the button. Clearing the selection leaves select bound, with the button disabled.
    connect(m_results, &QTreeWidget::itemSelectionChanged, this, [this] {
        updateActions();
        if (!m_results->selectedItems().isEmpty())
            bindSearchButton(m_actSelect);
    });
    connect(m_results, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_results->selectedItems().isEmpty())
            accept();
    });

    // The translator sets the texts before the first binding; m_bound is still null then, so
    // bindSearchButton sets the button text right after.
    m_translator = new WindowTranslator(this, Table, [this] { languageChanged(); });
    m_translator->retranslate();
    bindSearchButton(m_actSearch);
    updateActions();
}

QAction* TfrmAdvSearch::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

QLineEdit* TfrmAdvSearch::edit(const QString& name) const
{
    return findChild<QLineEdit*>(name);
}

void TfrmAdvSearch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The offline message appears only on the first show, not each time the dialog is shown again.
    if (m_shown)
        return;
    m_shown = true;
    if (!m_online)
        ShowMessageDlg(MessageKind::Error, m_relations.context().session.ProductTitle,
                       m_translator->text(u"stCONNECTIONERROR"), m_translator->text(u"stServerIsOffLine"));
}

void TfrmAdvSearch::languageChanged()
{
    setWindowTitle(m_translator->text(u"caption"));
    // Column order matches the values Search puts in each row; selectedEmail relies on the address
    // being in column 0.
    m_results->setHeaderLabels({m_translator->text(u"colEmail"), m_translator->text(u"colFirstName"),
                                m_translator->text(u"colLastName"), m_translator->text(u"colCompany"),
                                m_translator->text(u"colCountry")});
    // Refreshes the button caption from the bound action after a language change.
    if (m_bound)
        m_btnSearch->setText(m_bound->text());
}

SearchCriteria TfrmAdvSearch::criteria() const
{
    SearchCriteria c;
    c.firstName = m_first->text();
    c.lastName = m_last->text();
    c.company = m_company->text();
    c.city = m_city->text();
    c.webPage = m_web->text();
    if (m_country->currentIndex() > 0)
        c.country = m_country->currentText();
    return c;
}

QString TfrmAdvSearch::selectedEmail() const
{
    const QList<QTreeWidgetItem*> selected = m_results->selectedItems();
    // With several rows selected, only the first selected row's address is returned.
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TfrmAdvSearch::bindSearchButton(QAction* action)
{
    m_bound = action;
    m_btnSearch->setText(action->text());
    // The enabled state is copied at bind time; updateActions keeps it in step afterwards.
    m_btnSearch->setEnabled(action->isEnabled());
}

void TfrmAdvSearch::updateActions()
{
    // Search and clear both need the session online and at least one criterion filled.
    const bool any = m_online && !criteria().isEmpty();
    m_actSearch->setEnabled(any);
    m_actClear->setEnabled(any);
    m_actSelect->setEnabled(!m_results->selectedItems().isEmpty());
    if (m_bound)
        m_btnSearch->setEnabled(m_bound->isEnabled());
}

void TfrmAdvSearch::Search()
{
    // The guard closes the wait popup on every exit, including an exception from SearchUsers.
    struct PopupGuard
    {
        ~PopupGuard() { CloseWaitPopup(); }
    } popup;
    ShowWaitPopup(MessageKind::Progress, m_translator->text(u"stSEARCHING"), QString(),
                  m_translator->text(u"stMSG_LOOKINGFORUSERS"));
    m_lblResult->setText(m_translator->text(u"stSEARCHING"));
    const QList<DirectoryUser> users = m_relations.SearchUsers(criteria());
    m_results->clear();
    for (const DirectoryUser& user : users)
        new QTreeWidgetItem(m_results,
                            {user.email, user.firstName, user.lastName, user.company, user.country});
    // An empty result keeps search bound, so Enter searches again.
    if (!users.isEmpty()) {
        bindSearchButton(m_actSelect);
        m_results->setFocus();
    }
    // A count that reaches the page size is reported as too many results rather than as the number
    // found, since the list may be cut off.
    m_lblResult->setText(users.size() >= CoworkerRelations::SearchPageRows
                             ? m_translator->text(u"stTOOMUCHRESULTS")
                             : m_translator->text(u"stUSERSFOUNDED").arg(users.size()));
}

void TfrmAdvSearch::Clear()
{
    m_lblResult->clear();
    for (QLineEdit* edit : {m_first, m_last, m_company, m_city, m_web})
        edit->clear();
    m_results->clear();
    // Clearing the fields and resetting the country emit change signals that rebind search and
    // disable the actions; the explicit rebind below also covers the case where nothing changed
    // and no signal fired.
    m_country->setCurrentIndex(0);
    bindSearchButton(m_actSearch);
    m_first->setFocus();
}
