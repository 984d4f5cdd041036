/*
 * Builds the invite-friend question dialog in code: a wrapped question, yes and no radio buttons
 * with yes checked, and a default OK button that accepts the dialog. Its caption and question come
 * from the fInviteFriend texts of its translator and are set again from there when the language
 * changes.
 */
#include "diagnostics/windows/fInviteFriend.h"

#include "ui/windows/WindowTranslator.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmInviteFriend::TfrmInviteFriend(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInviteFriend"));
    auto* layout = new QVBoxLayout(this);
    m_question = new QLabel(this);
    m_question->setObjectName(QStringLiteral("lblQuestion"));
    m_question->setWordWrap(true);
    m_rbYes = new QRadioButton(this);
    m_rbYes->setObjectName(QStringLiteral("rbYes"));
    // Yes starts checked, so OK without any choice counts as yes.
    m_rbYes->setChecked(true);
    m_rbNo = new QRadioButton(this);
    m_rbNo->setObjectName(QStringLiteral("rbNo"));
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("RzButton1"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_question);
    layout->addWidget(m_rbYes);
    layout->addWidget(m_rbNo);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    // The callback sets the caption and the question; retranslate is called once here so that the
    // new window gets its texts.
    m_translator = new WindowTranslator(this, QStringLiteral("fInviteFriend"), [this] { languageChanged(); });
    m_translator->retranslate();
}

// Gives false only when OK accepted the dialog with rbNo checked.
bool TfrmInviteFriend::wantsAccount() const
{
    // Closing the question by its close box counts as yes.
    return result() != QDialog::Accepted || !m_rbNo->isChecked();
}

void TfrmInviteFriend::languageChanged()
{
    setWindowTitle(m_translator->text(u"stCaption"));
    m_question->setText(m_translator->text(u"stQuestion"));
}
