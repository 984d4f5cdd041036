/*
 * A dialog that lists the user's active recurrences and creates, edits or deletes them. The
 * constructor builds the tree and three actions wired to New, EditSelected and DeleteSelected. The
 * WindowTranslator calls languageChanged, which sets the header texts and reloads. Reload reads
 * listActive into m_records and refills the tree, storing each LOCALRECID as user data of the
 * first column so that selection and actions can find the row. Edits go through a modal
 * TfrmRecurrentTask and deletes through markDeleted, and each is followed by a reload.
 */
#include "recurrence/windows/fRecurrencesManager.h"

#include "lang/LanguageTable.h"
#include "recurrence/windows/fRecurrentTask.h"
#include "session/dmData.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the tree. ColNext is the last one, so Reload sizes every column before it and
// leaves the stretched last section to fill the rest.
enum Column { ColId, ColTo, ColSubject, ColRecurrence, ColNext };

} // namespace

TfrmRecurrencesManager::TfrmRecurrencesManager(TdtmAppData& data, QWidget* parent)
    : QDialog(parent), m_data(data), m_rows(data.queries(), data.session())
{
    setObjectName(QStringLiteral("fRecurrencesManager"));
    setModal(true);
    setMinimumSize(600, 260);
    resize(760, 340);
    auto* layout = new QVBoxLayout(this);
    m_lblHeader = new QLabel(this);
    m_lblHeader->setObjectName(QStringLiteral("lblHeader"));
    QFont bold = m_lblHeader->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_lblHeader->setFont(bold);
    layout->addWidget(m_lblHeader);

    m_lvTasks = new QTreeWidget(this);
    m_lvTasks->setObjectName(QStringLiteral("lvTasks"));
    m_lblHeader->setBuddy(m_lvTasks); // a screen reader names the list after its heading
    m_lvTasks->setColumnCount(5);
    m_lvTasks->setRootIsDecorated(false);
    m_lvTasks->setAllColumnsShowFocus(true);
    m_lvTasks->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvTasks->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvTasks->header()->setStretchLastSection(true);
    layout->addWidget(m_lvTasks, 1);

    m_actNew = new QAction(this);
    m_actNew->setObjectName(QStringLiteral("actNew"));
    m_actEdit = new QAction(this);
    m_actEdit->setObjectName(QStringLiteral("actEdit"));
    m_actDelete = new QAction(this);
    m_actDelete->setObjectName(QStringLiteral("actDelete"));
    auto* buttons = new QHBoxLayout;
    // Each action gets a tool button named "btn" plus the action's name without "act", so actEdit
    // gives btnEdit. addAction also makes the action's shortcut work inside the dialog.
    for (QAction* action : {m_actNew, m_actEdit, m_actDelete}) {
        addAction(action);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off, Close does not become the button that Enter presses.
    m_btnClose->setAutoDefault(false);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    connect(m_actNew, &QAction::triggered, this, [this] { New(); });
    connect(m_actEdit, &QAction::triggered, this, [this] { EditSelected(); });
    connect(m_actDelete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_lvTasks, &QTreeWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    connect(m_lvTasks, &QTreeWidget::itemActivated, this, [this] { EditSelected(); });
    connect(m_lvTasks, &QTreeWidget::currentItemChanged, this, [this] { updateActions(); });

    // The translator is created before the first Reload because Reload reads its stNA text.
    m_translator =
        new WindowTranslator(this, QStringLiteral("fRecurrencesManager"), [this] { languageChanged(); });
    m_translator->retranslate();
    Reload();
}

void TfrmRecurrencesManager::languageChanged()
{
    m_lvTasks->setHeaderLabels({m_translator->text(u"stColId"), m_translator->text(u"stColTo"),
                                m_translator->text(u"stColSubject"), m_translator->text(u"stColRecurrence"),
                                m_translator->text(u"stColNext")});
    m_lvTasks->setToolTip(m_translator->text(u"lvTasks.hint"));
    // The descriptions are rebuilt in the language of the moment.
    Reload();
}

void TfrmRecurrencesManager::Reload()
{
    // The selected LOCALRECID is read before clear destroys the items, and it is matched again
    // while refilling, so the same row stays selected.
    const qint64 selected = selectedId();
    m_records = m_rows.listActive();
    m_lvTasks->clear();
    const QString notAvailable = m_translator->text(u"stNA");
    for (const RecurrenceRecord& record : m_records) {
        auto* item = new QTreeWidgetItem(m_lvTasks);
        item->setData(ColId, Qt::UserRole, record.localId);
        // A row that the service has not accepted yet shows the n/a text instead of RECID 0.
        item->setText(ColId, record.recId == 0 ? notAvailable : QString::number(record.recId));
        item->setText(ColTo, record.performerName);
        item->setText(ColSubject, record.title);
        // The description is rebuilt from the codes in the current language. The stored
        // RECURRENCYSTRING is not used here.
        item->setText(ColRecurrence, RecurrenceDescription(record.codes));
        // The next date is stored in service time and is converted to local time before it is
        // formatted.
        item->setText(ColNext, record.nextTaskDate
                                   ? LanguageTable::locale().toString(
                                         m_data.ToLocalTime(*record.nextTaskDate), QLocale::ShortFormat)
                                   : notAvailable);
        if (record.localId == selected)
            m_lvTasks->setCurrentItem(item);
    }
    for (int c = 0; c < ColNext; ++c)
        m_lvTasks->resizeColumnToContents(c);
    updateActions();
}

qint64 TfrmRecurrencesManager::selectedId() const
{
    // 0 means nothing is selected, and a current item that is not selected counts as none. The
    // null check lets this run before the tree exists.
    const QTreeWidgetItem* item = m_lvTasks ? m_lvTasks->currentItem() : nullptr;
    return item && item->isSelected() ? item->data(ColId, Qt::UserRole).toLongLong() : 0;
}

void TfrmRecurrencesManager::updateActions()
{
    const bool selected = selectedId() != 0;
    m_actEdit->setEnabled(selected);
    m_actDelete->setEnabled(selected);
}

void TfrmRecurrencesManager::runEditor(qint64 localId)
{
    TfrmRecurrentTask editor(m_data, this);
    // When the row cannot be read, for example after it was deleted, the editor is not shown and
    // there is no reload. After exec the list reloads whether or not the editor saved.
    if (localId == 0)
        editor.OpenForNew();
    else if (!editor.OpenForEdit(localId))
        return;
    editor.exec();
    Reload();
    m_lvTasks->setFocus();
}

void TfrmRecurrencesManager::New()
{
    runEditor(0);
}

void TfrmRecurrencesManager::EditSelected()
{
    if (const qint64 id = selectedId())
        runEditor(id);
}

void TfrmRecurrencesManager::DeleteSelected()
{
    const qint64 id = selectedId();
    if (id == 0)
        return;
    // Only OK marks the row. The reload then drops it, because its status is no longer 0.
    if (ShowMessageDlg(MessageKind::Confirmation, m_translator->text(u"stPLEASECONFIRM"), QString(),
                       m_translator->text(u"stMSGDELETERECURRENCES")) != MessageResult::Ok)
        return;
    m_rows.markDeleted(id);
    Reload();
}
