/*
 * Builds the update mode dialog and fills its caption and message from the translation table on
 * each language change. It centres the dialog when it is shown and stores the chosen update mode
 * when it ends.
 */
#include "update/windows/fConfirmUpdates.h"

#include "settings/uRegistryInfo.h"
#include "ui/windows/WindowCaption.h"
#include "ui/windows/WindowTranslator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmConfirmUpdates::TfrmConfirmUpdates(TRegistryInfo& settings, QString productTitle, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_productTitle(std::move(productTitle))
{
    setObjectName(QStringLiteral("frmConfirmUpdates"));
    setModal(true);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblmsg"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_alwaysNotify = new QCheckBox(QStringLiteral("Always notify me before downloading updates"), this);
    m_alwaysNotify->setObjectName(QStringLiteral("chkAlwaysNotify"));
    // Ticked by default, so a user who just presses Next is saved as "2".
    m_alwaysNotify->setChecked(true);
    m_accept = new QPushButton(QStringLiteral("&Next"), this);
    m_accept->setObjectName(QStringLiteral("btnAccept"));
    m_accept->setDefault(true);
    connect(m_accept, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_alwaysNotify);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    m_translator =
        new WindowTranslator(this, QStringLiteral("fConfirmUpdates"), [this] { languageChanged(); });
    // Called once here so that the caption and message are filled before the first show.
    m_translator->retranslate();
}

void TfrmConfirmUpdates::languageChanged()
{
    setWindowTitle(WindowCaption(m_productTitle, m_translator->text(u"stUPDATER")));
    m_message->setText(m_translator->text(u"stMESSAGE").arg(m_productTitle));
}

void TfrmConfirmUpdates::setVisible(bool visible)
{
    // Only the change from hidden to shown centres the dialog; a repeated setVisible(true) leaves
    // a moved dialog where it is.
    if (visible && !isVisible())
        centreOnOwner();
    QDialog::setVisible(visible);
}

void TfrmConfirmUpdates::centreOnOwner()
{
    ensurePolished();
    // adjustSize comes first so that size() below is the final size used for centring.
    adjustSize();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible() && !owner->isMinimized())
        area = owner->frameGeometry();
    else if (const QScreen* shown = owner ? owner->screen() : screen())
        area = shown->availableGeometry();
    // With neither a visible owner nor a screen, the area stays invalid and the window system's
    // placement is kept.
    if (!area.isValid())
        return;
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(area.center());
    move(placed.topLeft());
}

void TfrmConfirmUpdates::done(int result)
{
    // done() runs for Next and for the close box alike, so the mode is saved whatever the result.
    m_settings.SaveUpdaterStatus(m_alwaysNotify->isChecked() ? QStringLiteral("2") : QStringLiteral("1"));
    QDialog::done(result);
}
