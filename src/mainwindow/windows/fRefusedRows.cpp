#include "mainwindow/windows/fRefusedRows.h"

#include "ui/windows/WindowTranslator.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString kindKey(RowKind kind)
{
    switch (kind) {
    case RowKind::NewTask:
        return QStringLiteral("stKindNewTask");
    case RowKind::TaskChange:
        return QStringLiteral("stKindTaskChange");
    case RowKind::Kill:
        return QStringLiteral("stKindKill");
    case RowKind::Note:
        return QStringLiteral("stKindNote");
    case RowKind::Proposal:
        return QStringLiteral("stKindProposal");
    case RowKind::Attachment:
        return QStringLiteral("stKindAttachment");
    case RowKind::NewRecurrence:
        return QStringLiteral("stKindNewRecurrence");
    case RowKind::RecurrenceChange:
        return QStringLiteral("stKindRecurrenceChange");
    }
    return {};
}

} // namespace

TfrmRefusedRows::TfrmRefusedRows(RefusedRows rows, QWidget* parent) : QDialog(parent), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("fRefusedRows"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    m_lblIntro = new QLabel(this);
    m_lblIntro->setObjectName(QStringLiteral("lblIntro"));
    m_lblIntro->setWordWrap(true);
    layout->addWidget(m_lblIntro);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvRefused"));
    // The introduction above the list and the caption above the text name them for a screen reader.
    m_lblIntro->setBuddy(m_list);
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setStretchLastSection(true);
    layout->addWidget(m_list, 2);

    m_lblText = new QLabel(this);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    layout->addWidget(m_lblText);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("edtText"));
    m_lblText->setBuddy(m_text);
    layout->addWidget(m_text, 1);

    auto* buttons = new QHBoxLayout;
    m_btnDiscard = new QPushButton(this);
    m_btnDiscard->setObjectName(QStringLiteral("btnDiscard"));
    m_btnSendAgain = new QPushButton(this);
    m_btnSendAgain->setObjectName(QStringLiteral("btnSendAgain"));
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_btnDiscard);
    buttons->addWidget(m_btnSendAgain);
    buttons->addStretch(1);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });
    connect(m_btnDiscard, &QPushButton::clicked, this, [this] { DiscardSelected(); });
    connect(m_btnSendAgain, &QPushButton::clicked, this, [this] { SendSelectedAgain(); });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    m_translator = new WindowTranslator(this, QStringLiteral("fRefusedRows"), [this] { languageChanged(); });
    m_translator->retranslate();
    Reload();
}

void TfrmRefusedRows::languageChanged()
{
    setWindowTitle(m_translator->text(u"stCaption"));
    m_lblIntro->setText(m_translator->text(u"stIntro"));
    m_list->setHeaderLabels({m_translator->text(u"stColChange"), m_translator->text(u"stColTask"),
                             m_translator->text(u"stColReason")});
    m_lblText->setText(m_translator->text(u"stText"));
    m_btnDiscard->setText(m_translator->text(u"stDiscard"));
    m_btnSendAgain->setText(m_translator->text(u"stSendAgain"));
    m_btnClose->setText(m_translator->text(u"stClose"));
    for (int i = 0; i < m_list->topLevelItemCount() && i < m_refusals.size(); ++i)
        m_list->topLevelItem(i)->setText(0, m_translator->text(kindKey(m_refusals.at(i).kind)));
}

void TfrmRefusedRows::Reload()
{
    const int row = qMax(0, m_list->indexOfTopLevelItem(m_list->currentItem()));
    m_refusals = m_rows.list();
    m_list->clear();
    for (const RefusedRows::Refusal& refusal : m_refusals) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, m_translator->text(kindKey(refusal.kind)));
        item->setText(1, refusal.taskTitle);
        const QString reason =
            refusal.reason.isEmpty() ? QStringLiteral("HTTP %1").arg(refusal.httpStatus) : refusal.reason;
        item->setText(2, reason);
        item->setToolTip(2, reason);
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(qMin(row, m_list->topLevelItemCount() - 1)));
    selectionChanged();
}

const RefusedRows::Refusal* TfrmRefusedRows::selected() const
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    return row >= 0 && row < m_refusals.size() ? &m_refusals.at(row) : nullptr;
}

void TfrmRefusedRows::selectionChanged()
{
    const RefusedRows::Refusal* refusal = selected();
    const bool editable = refusal && refusal->editableText.has_value();
    m_text->setPlainText(editable ? *refusal->editableText : QString());
    m_text->setEnabled(editable);
    m_lblText->setEnabled(editable);
    m_btnDiscard->setEnabled(refusal != nullptr);
    m_btnSendAgain->setEnabled(refusal != nullptr);
}

void TfrmRefusedRows::DiscardSelected()
{
    const RefusedRows::Refusal* refusal = selected();
    if (!refusal)
        return;
    m_rows.discard(refusal->kind, refusal->localId);
    Reload();
    emit rowsChanged();
}

void TfrmRefusedRows::SendSelectedAgain()
{
    const RefusedRows::Refusal* refusal = selected();
    if (!refusal)
        return;
    std::optional<QString> text;
    if (refusal->editableText)
        text = m_text->toPlainText();
    m_rows.sendAgain(refusal->kind, refusal->localId, text);
    Reload();
    emit rowsChanged();
}
