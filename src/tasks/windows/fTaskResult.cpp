/*
 * Shows a dialog that asks for a task's result value. It builds a bold heading, the task title, a
 * prompt naming the expected kind, an input line with a file button, and Ok and Cancel. The
 * input's validator and length limit depend on the result kind. Ok stays disabled while the input
 * is empty, and accept runs ResultError before closing. languageChanged rebuilds the prompt
 * through the window translator.
 */
#include "tasks/windows/fTaskResult.h"

#include "tasks/TaskWindowRules.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WindowTranslator.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace TaskWindowRules;

TfrmTaskResult::TfrmTaskResult(const QString& taskTitle, int resultControl, const QString& productTitle,
                               QWidget* parent)
    : QDialog(parent), m_resultControl(resultControl), m_productTitle(productTitle)
{
    setObjectName(QStringLiteral("frmTaskResult"));
    setWindowTitle(QStringLiteral("Result"));
    buildControls();
    // Set after buildControls, because the label is created there and found by its object name.
    findChild<QLabel*>(QStringLiteral("lblTitle"))->setText(taskTitle);
    m_translator = new WindowTranslator(this, QString::fromLatin1(Table), [this] { languageChanged(); });
    m_translator->retranslate();
}

void TfrmTaskResult::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Expected result"), this);
    heading->setObjectName(QStringLiteral("pnlTitle"));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(font);
    title->setWordWrap(true);
    layout->addWidget(title);
    m_lblProvide = new QLabel(this);
    m_lblProvide->setObjectName(QStringLiteral("lblProvide"));
    m_lblProvide->setWordWrap(true);
    layout->addWidget(m_lblProvide);

    auto* input = new QHBoxLayout;
    m_edtResult = new QLineEdit(this);
    m_edtResult->setObjectName(QStringLiteral("edtResult"));
    m_lblProvide->setBuddy(m_edtResult); // what to provide names the field
    input->addWidget(m_edtResult, 1);
    m_btnFile = new QPushButton(QStringLiteral("..."), this);
    m_btnFile->setObjectName(QStringLiteral("btnFile"));
    input->addWidget(m_btnFile);
    layout->addLayout(input);

    // What each kind lets through while typing; the full check runs at Ok.
    const QLocale locale;
    // Example: an integer allows an optional minus and then digits, up to 10 characters, so "-42"
    // passes while typing and "4.2" does not. A decimal also allows a single fraction part after
    // the default locale's decimal point. Other kinds take up to 255 characters.
    switch (m_resultControl) {
    case IntegerResult:
        m_edtResult->setMaxLength(10);
        m_edtResult->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), m_edtResult));
        break;
    case DecimalResult:
        m_edtResult->setMaxLength(15);
        m_edtResult->setValidator(new QRegularExpressionValidator(
            QRegularExpression(
                QStringLiteral("-?[0-9]*(%1[0-9]*)?").arg(QRegularExpression::escape(locale.decimalPoint()))),
            m_edtResult));
        break;
    default:
        m_edtResult->setMaxLength(255);
        break;
    }
    // The browse button appears only for file results; a picked path is written with native
    // separators.
    m_btnFile->setVisible(m_resultControl == FileResult);
    if (m_resultControl == FileResult)
        m_edtResult->setMinimumWidth(360);
    connect(m_btnFile, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, m_translator->text(u"stSELECTFILE"));
        if (!path.isEmpty())
            m_edtResult->setText(QDir::toNativeSeparators(path));
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnAccept = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnAccept->setObjectName(QStringLiteral("btnAccept"));
    m_btnAccept->setDefault(true);
    // Ok stays disabled until the input holds text.
    m_btnAccept->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("brnCancel"));
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_btnAccept, &QPushButton::clicked, this, &TfrmTaskResult::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmTaskResult::reject);
    connect(m_edtResult, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_btnAccept->setEnabled(!text.isEmpty()); });
}

void TfrmTaskResult::languageChanged()
{
    static const char* const kindKeys[] = {"stNUMERIC", "stDECIMAL", "stTEXTVL", "stVLDFILE"};
    // Maps result control 1 to 4 onto the four prompt keys, e.g. 1 gives stNUMERIC and 4 gives
    // stVLDFILE. Values outside that range are clamped to the first or last key.
    const int kind = std::clamp(m_resultControl - 1, 0, 3);
    m_lblProvide->setText(
        m_translator->text(u"stREQUESTVALUE")
            .replace(QLatin1String("%s"), m_translator->text(QString::fromLatin1(kindKeys[kind]))));
}

QString TfrmTaskResult::value() const
{
    return m_edtResult->text();
}

void TfrmTaskResult::accept()
{
    // ResultError returns an empty string for an acceptable value and otherwise a message key. The
    // value replaces %s in the message, and the dialog stays open after the error box.
    const QString error = ResultError(m_resultControl, value(), QLocale());
    if (!error.isEmpty()) {
        ShowMessageDlg(MessageKind::Error, m_productTitle, QString(),
                       m_translator->text(error).replace(QLatin1String("%s"), value()));
        return;
    }
    QDialog::accept();
}
