/*
 * Shows the user's visible co-worker relations in a sortable four-column list and turns the
 * selected rows into status changes on CoworkerRelations. Each batch of changes is followed by a
 * download of relation changes and a refill of the list. FillList copies VisibleRelations into
 * m_rows and tags each item with its m_rows index and both status codes, which selectedRows,
 * UpdateActions and languageChanged read back. UpdateActions enables each action from the
 * selection, the m_busy flag and the session's online state. A second dialog lists pending changes
 * made by co-workers, and how it is closed decides whether they are marked as shown.
 */
#include "coworkers/windows/fManageCoworkers.h"

#include "lang/LanguageTable.h"
#include "protocol/DataPacket.h"
#include "session/Session.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString ManageTable = QStringLiteral("fManageCoworkers");
const QString NoticeTable = QStringLiteral("fCoworkerListChanges");

// Adding the action to the owner registers its shortcut on the window and parents it there, so
// action() can find it by object name.
QAction* makeAction(QWidget* owner, const char* name, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(owner);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    owner->addAction(action);
    return action;
}

// The button takes its text, enabled state and triggering from the action, so enabling an action
// is enough to enable its button.
QToolButton* buttonFor(QWidget* owner, QAction* action, const char* name)
{
    auto* button = new QToolButton(owner);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(110);
    return button;
}

QTreeWidget* makeList(QWidget* owner, const char* name, int columns)
{
    auto* list = new QTreeWidget(owner);
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(true);
    return list;
}

// Clears the busy state and the wait popup on every way out, an error included.
class BusyGuard
{
public:
    // The flag stays set for the guard's lifetime; UpdateActions reads it to disable every action
    // while changes are being sent.
    explicit BusyGuard(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyGuard()
    {
        m_busy = false;
        CloseWaitPopup();
    }

private:
    bool& m_busy;
};

} // namespace

TfrmManageCoworkers::TfrmManageCoworkers(CoworkerRelations& relations, Session& session,
                                         std::function<bool(QWidget*)> openAddWizard,
                                         std::function<bool(QWidget*, const QString&)> openProfile,
                                         QWidget* parent)
    : QDialog(parent), m_relations(relations), m_session(session), m_openAddWizard(std::move(openAddWizard)),
      m_openProfile(std::move(openProfile))
{
    setObjectName(ManageTable);
    setMinimumSize(775, 420);
    auto* layout = new QHBoxLayout(this);
    m_list = makeList(this, "lvCoworkers", 4);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(true);
    m_list->header()->resizeSection(0, 220);
    m_list->header()->resizeSection(1, 180);
    layout->addWidget(m_list, 1);

    m_actAdd = makeAction(this, "actAdd");
    m_actDelete = makeAction(this, "actDelete");
    m_actBlock = makeAction(this, "actBlock");
    m_actUnblock = makeAction(this, "actUnblock");
    m_actViewProfile = makeAction(this, "actViewProfile");
    m_actClose = makeAction(this, "actClose");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(buttonFor(this, m_actAdd, "btnAdd"));
    buttons->addWidget(buttonFor(this, m_actDelete, "btnDelete"));
    m_btnBlock = buttonFor(this, m_actBlock, "btnBlock");
    buttons->addWidget(m_btnBlock);
    buttons->addWidget(buttonFor(this, m_actViewProfile, "btnViewProfile"));
    buttons->addStretch(1);
    buttons->addWidget(buttonFor(this, m_actClose, "btnClose"));
    layout->addLayout(buttons);

    // The list is refilled only when the wizard reports OK.
    connect(m_actAdd, &QAction::triggered, this, [this] {
        if (m_openAddWizard && m_openAddWizard(this))
            FillList();
    });
    connect(m_actDelete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(m_actBlock, &QAction::triggered, this, [this] { ApplyStatus(RelationStatus::Blocked); });
    connect(m_actUnblock, &QAction::triggered, this, [this] { ApplyStatus(RelationStatus::Active); });
    connect(m_actViewProfile, &QAction::triggered, this, [this] {
        const QList<RelationRow> rows = selectedRows();
        // A profile is opened only for exactly one selected row, and the list is refilled only
        // when the profile window reports OK.
        if (rows.size() == 1 && m_openProfile && m_openProfile(this, rows.first().email))
            FillList();
    });
    connect(m_actClose, &QAction::triggered, this, &QDialog::accept);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    // Going on- or offline re-evaluates the actions, since Add and every selection action need a
    // connection.
    connect(&m_session, &Session::onlineChanged, this, [this] { UpdateActions(); });

    m_translator = new WindowTranslator(this, ManageTable, [this] { languageChanged(); });
    m_translator->retranslate();
    FillList();
    // The first order is by address, ascending; FillList later keeps whatever column and order the
    // user picked.
    m_list->sortByColumn(0, Qt::AscendingOrder);
}

QAction* TfrmManageCoworkers::action(const QString& name) const
{
    // Looks the action up by object name, e.g. "actBlock"; an unknown name gives null.
    return findChild<QAction*>(name);
}

void TfrmManageCoworkers::languageChanged()
{
    setWindowTitle(m_session.ProductTitle.trimmed() + QStringLiteral(" - ") + m_translator->text(u"caption"));
    m_list->setHeaderLabels({m_translator->text(u"colEmail"), m_translator->text(u"colName"),
                             m_translator->text(u"colInitials"), m_translator->text(u"colStatus")});
    // Status texts are rebuilt from the two codes FillList stored in UserRole+1 and UserRole+2,
    // because the shown text depends on the language.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        item->setText(3, RelationStatus::StatusText(item->data(0, Qt::UserRole + 1).toInt(),
                                                    item->data(0, Qt::UserRole + 2).toInt()));
    }
    UpdateActions();
}

void TfrmManageCoworkers::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The offline error appears on the first show only, not each time the window is shown again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!m_session.isOnline())
        ShowMessageDlg(MessageKind::Error, m_session.ProductTitle, m_translator->text(u"stCONNECTIONERROR"),
                       m_translator->text(u"stServerIsOffLine"));
}

void TfrmManageCoworkers::FillList()
{
    ShowWaitPopup(MessageKind::Progress, m_translator->text(u"stMANAGECOWORKER"), QString(),
                  m_translator->text(u"stGETCOWORKERSINFO"));
    // The sort column and order are saved before clearing and reapplied after filling; a negative
    // column skips the reapply.
    const int sortColumn = m_list->sortColumn();
    const Qt::SortOrder order = m_list->header()->sortIndicatorOrder();
    // Sorting stays off while items are added, so an item is not moved around as its texts are
    // set.
    m_list->setSortingEnabled(false);
    m_list->clear();
    m_rows = m_relations.VisibleRelations();
    for (int i = 0; i < m_rows.size(); ++i) {
        const RelationRow& row = m_rows.at(i);
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, row.email);
        item->setText(1, row.fullName());
        item->setText(2, row.initials);
        item->setText(3, RelationStatus::StatusText(row.ownStatus, row.hisStatus));
        // UserRole holds the row's index in m_rows, so selectedRows finds the row whatever the
        // sort order; UserRole+1 and +2 keep the statuses for retranslation.
        item->setData(0, Qt::UserRole, i);
        item->setData(0, Qt::UserRole + 1, row.ownStatus);
        item->setData(0, Qt::UserRole + 2, row.hisStatus);
        item->setData(1, Qt::UserRole, row.userId);
    }
    m_list->setSortingEnabled(true);
    if (sortColumn >= 0)
        m_list->sortByColumn(sortColumn, order);
    CloseWaitPopup();
    UpdateActions();
}

QList<RelationRow> TfrmManageCoworkers::selectedRows() const
{
    QList<RelationRow> rows;
    // In list order, as the user sees them.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected())
            rows.append(m_rows.at(item->data(0, Qt::UserRole).toInt()));
    }
    return rows;
}

bool TfrmManageCoworkers::isOwnRow(const RelationRow& row) const
{
    // A row is the user's own when either the id or the address matches; the address is compared
    // without regard to case.
    return row.userId == m_session.UserId() ||
           row.email.compare(m_session.Profile.email, Qt::CaseInsensitive) == 0;
}

bool TfrmManageCoworkers::usable() const
{
    // True only with at least one selected row, no change in progress and an online session.
    return !m_list->selectedItems().isEmpty() && !m_busy && m_session.isOnline();
}

void TfrmManageCoworkers::UpdateActions()
{
    using namespace RelationStatus;
    const QList<RelationRow> rows = selectedRows();
    const bool canUse = usable();
    const auto keyOf = [](const RelationRow& r) { return StatusKey(r.ownStatus, r.hisStatus); };
    const QString active = QStringLiteral("stSTATUSActive"),
                  youBlocked = QStringLiteral("stSTATUSYouareBlocked"),
                  heBlocked = QStringLiteral("stSTATUSCoworkerisBlocked"),
                  both = QStringLiteral("stSTATUSBothBlocked");
    // Delete needs a first selected row that is not the user's own, and the loop also rules out
    // any selected row keyed stSTATUSYouareBlocked or stSTATUSBothBlocked.
    bool deletable = canUse && !rows.isEmpty() && !isOwnRow(rows.first());
    bool blockable = canUse;
    bool unblockable = canUse;
    bool userBlockedOne = false;
    // For example, with one Active row and one stSTATUSCoworkerisBlocked row, Block is disabled by
    // the second row and Unblock by the first, and userBlockedOne becomes true through the second.
    for (const RelationRow& r : rows) {
        const QString key = keyOf(r);
        deletable = deletable && key != youBlocked && key != both;
        blockable = blockable && !isOwnRow(r) && key != heBlocked && key != both;
        unblockable = unblockable && !isOwnRow(r) && key != active && key != youBlocked;
        userBlockedOne = userBlockedOne || (key != active && key != youBlocked);
    }
    m_actAdd->setEnabled(!m_busy && m_session.isOnline());
    m_actDelete->setEnabled(deletable);
    m_actBlock->setEnabled(blockable);
    m_actUnblock->setEnabled(unblockable);
    m_actViewProfile->setEnabled(canUse && rows.size() == 1);
    // The shared button shows Unblock when any selected row has a key other than Active or
    // stSTATUSYouareBlocked; otherwise it shows Block while the actions are usable, and Unblock
    // when they are not.
    if (userBlockedOne)
        m_btnBlock->setDefaultAction(m_actUnblock);
    else
        m_btnBlock->setDefaultAction(canUse ? m_actBlock : m_actUnblock);
}

void TfrmManageCoworkers::ApplyStatus(int status, bool skipBlockedByOther)
{
    // The selection is copied out first, because FillList at the end clears and rebuilds the
    // items.
    const QList<RelationRow> rows = selectedRows();
    {
        // The guard's scope ends before FillList, so m_busy is cleared and the wait popup closed
        // before the list shows its own popup and re-enables the actions.
        BusyGuard busy(m_busy);
        // Runs with m_busy already set, which disables every action while the changes are sent.
        UpdateActions();
        ShowWaitPopup(MessageKind::Progress, m_translator->text(u"stMANAGECOWORKER"), QString(),
                      m_translator->text(u"stAPPLYCHANGES"));
        for (const RelationRow& row : rows) {
            // The user's own row is never changed, whatever the selection.
            if (isOwnRow(row))
                continue;
            const QString key = RelationStatus::StatusKey(row.ownStatus, row.hisStatus);
            if (skipBlockedByOther && (key == QLatin1String("stSTATUSYouareBlocked") ||
                                       key == QLatin1String("stSTATUSBothBlocked")))
                continue;
            m_relations.ChangeRelation(row.email, status, false, true);
        }
        // One download after all the changes brings the list back in line with what the service
        // holds.
        m_relations.DownloadRelationChanges();
    }
    FillList();
}

void TfrmManageCoworkers::DeleteSelected()
{
    // ban is read once the dialog returns: when it is set, rows are marked Banned instead of
    // Deleted.
    bool ban = false;
    const MessageResult answer =
        ConfirmWithBlock(MessageKind::Confirmation,
                         m_session.ProductTitle.trimmed() + m_translator->text(u"stDeleteUserTitle"),
                         m_translator->text(u"stDeleteUser"), ban, m_translator->text(u"stBanUser"));
    if (answer != MessageResult::Ok)
        return;
    // Passing true for skipBlockedByOther leaves out the rows keyed stSTATUSYouareBlocked or
    // stSTATUSBothBlocked.
    ApplyStatus(ban ? RelationStatus::Banned : RelationStatus::Deleted, true);
}

// The change notice.

TfrmCoworkerListChanges::TfrmCoworkerListChanges(CoworkerRelations& relations,
                                                 std::function<void(QWidget*, const QString&)> openProfile,
                                                 QWidget* parent)
    : QDialog(parent), m_relations(relations), m_openProfile(std::move(openProfile))
{
    setObjectName(NoticeTable);
    resize(620, 320);
    auto* layout = new QVBoxLayout(this);
    m_list = makeList(this, "lvCoworkers", 3);
    m_list->header()->resizeSection(0, 220);
    m_list->header()->resizeSection(1, 160);
    layout->addWidget(m_list, 1);
    m_actReset = makeAction(this, "actResetChangues");
    m_actShowProfile = makeAction(this, "actShowProfile");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonFor(this, m_actShowProfile, "btnShowProfile"));
    buttons->addStretch(1);
    buttons->addWidget(buttonFor(this, m_actReset, "btnOk"));
    layout->addLayout(buttons);

    // This list is never sorted, so row i stays matched with m_rows[i], which languageChanged
    // relies on for the third column.
    m_rows = m_relations.PendingRelationChanges();
    for (const RelationRow& row : std::as_const(m_rows)) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, row.email);
        item->setText(1, row.fullName());
    }
    connect(m_actReset, &QAction::triggered, this, [this] { resetAndClose(); });
    // The button and a double click both open the current item's address, taken from column 0.
    const auto show = [this] {
        QTreeWidgetItem* item = m_list->currentItem();
        if (item && m_openProfile)
            m_openProfile(this, item->text(0));
    };
    connect(m_actShowProfile, &QAction::triggered, this, show);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, show);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_actShowProfile->setEnabled(!m_list->selectedItems().isEmpty()); });
    // Show Profile starts disabled until a row is selected.
    m_actShowProfile->setEnabled(false);

    m_translator = new WindowTranslator(this, NoticeTable, [this] { languageChanged(); });
    m_translator->retranslate();
}

QAction* TfrmCoworkerListChanges::action(const QString& name) const
{
    return findChild<QAction*>(name);
}

void TfrmCoworkerListChanges::languageChanged()
{
    setWindowTitle(m_translator->text(u"caption"));
    m_list->setHeaderLabels(
        {m_translator->text(u"colEmail"), m_translator->text(u"colName"), m_translator->text(u"colAction")});
    // The third column is filled only here, so it first appears when retranslate runs at the end
    // of the constructor.
    for (int i = 0; i < m_list->topLevelItemCount() && i < m_rows.size(); ++i)
        m_list->topLevelItem(i)->setText(
            2, RelationStatus::ChangeText(m_rows.at(i).hisStatus, m_rows.at(i).lastStatus));
}

void TfrmCoworkerListChanges::resetAndClose()
{
    // Marks the pending changes as shown, then closes with Accepted.
    m_relations.ResetShownChanges();
    accept();
}

// Esc reads the notice like OK; the close box leaves it for the next synchronisation.
void TfrmCoworkerListChanges::reject()
{
    // Only closeEvent sets m_closeBox, so a reject coming from the close box just closes; any
    // other reject, Esc included, marks the changes as shown.
    if (m_closeBox) {
        QDialog::reject();
        return;
    }
    resetAndClose();
}

void TfrmCoworkerListChanges::closeEvent(QCloseEvent* event)
{
    // An already accepted or hidden dialog closes as usual. Otherwise the flag is set before
    // QDialog::closeEvent, which calls reject() for a visible dialog, so reject sees it.
    if (result() == QDialog::Accepted || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    m_closeBox = true;
    QDialog::closeEvent(event);
}
