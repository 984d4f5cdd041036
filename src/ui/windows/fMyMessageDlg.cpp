/*
 * A message box whose whole look follows a few state fields. Setters store the kind, buttons,
 * subtitle, text, picture and check-box role, then call applyPicture(), applyButtons() and
 * applyTexts(), which rebuild the widgets from that state and the translation table. In progress
 * mode the queued notifier slots move the bar and set m_outcome. A failure or cancellation swaps
 * the message for a table text and turns Cancel into an acknowledgement, while success fills the
 * bar and closes after a short pause. m_closing and userMayClose() decide when Escape, the close
 * box and Cancel may end the dialog, and setKind() resets the buttons, so setButtons() must follow
 * it.
 */
#include "ui/windows/fMyMessageDlg.h"

#include "lang/LanguageTable.h"
#include "lang/TransferNotifier.h"
#include "ui/windows/WindowTranslator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int PictureSize = 48;
// The pause after a finished transfer, so the user sees the full bar before the box closes.
constexpr int DoneCloseDelayMs = 500;

// Subtitle keys per kind; the return after the switch covers a value outside the enumerators.
const char* defaultSubtitleKey(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return "stINFORMATION";
    case MessageKind::Confirmation:
        return "stCONFIRMATION";
    case MessageKind::Error:
        return "stERROR";
    case MessageKind::Warning:
        return "stWARNING";
    case MessageKind::Progress:
        return "stPROGRESS";
    }
    return "stINFORMATION";
}

// Error, confirmation and warning get pictures 1 to 3; every other kind gets DefaultMessageImage.
int kindImage(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return 1;
    case MessageKind::Confirmation:
        return 2;
    case MessageKind::Warning:
        return 3;
    default:
        return DefaultMessageImage;
    }
}

// Maps a picture index to one of the style's standard pixmaps; any index not listed shows the
// information picture.
QStyle::StandardPixmap standardPicture(int imageIndex)
{
    switch (imageIndex) {
    case 1:
        return QStyle::SP_MessageBoxCritical;
    case 2:
        return QStyle::SP_MessageBoxQuestion;
    case 3:
        return QStyle::SP_MessageBoxWarning;
    case 5:
        return QStyle::SP_BrowserReload; // the synchronisation's wait popup
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

// The plain text format keeps caller text from being read as rich-text markup.
QLabel* plainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The window flags give a fixed-size dialog with only a title and a close button.
TfrmMyMessageDlg::TfrmMyMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_translator(new WindowTranslator(this, QStringLiteral("fMyMessageDlg"), [this] { applyTexts(); }))
{
    setObjectName(QStringLiteral("frmMyMessageDlg"));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgDlg"));
    m_image->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_image->setMargin(12);
    // Auto-fill with a white Window colour paints a white strip behind the picture.
    m_image->setAutoFillBackground(true);
    QPalette white = m_image->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_image->setPalette(white);

    m_subtitle = plainLabel(this, "lblSubtitle");
    QFont bold = m_subtitle->font();
    bold.setBold(true);
    m_subtitle->setFont(bold);
    m_message = plainLabel(this, "lblMessage");
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(320);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->hide();
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("chkSendImmediately"));
    m_checkBox->hide();

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // Under YesNo the default button answers Yes; otherwise it answers Ok.
        done(static_cast<int>(m_buttons == MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok));
    });
    connect(m_cancel, &QPushButton::clicked, this, &TfrmMyMessageDlg::pressCancel);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_ok);
    buttonRow->addWidget(m_cancel);
    auto* body = new QVBoxLayout;
    body->addWidget(m_subtitle);
    body->addWidget(m_message, 1);
    body->addWidget(m_progress);
    body->addWidget(m_checkBox);
    body->addLayout(buttonRow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 12);
    layout->addWidget(m_image);
    layout->addLayout(body, 1);
    // The dialog's size follows its contents, so hiding the bar, check box or buttons shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Sets the picture, buttons and texts for the default kind before the first translation pass.
    setKind(MessageKind::Information);
    m_translator->retranslate();
}

void TfrmMyMessageDlg::setKind(MessageKind kind)
{
    m_kind = kind;
    m_imageIndex = kindImage(kind);
    // Information and Error get one button and every other kind gets OK and Cancel; this
    // overwrites any earlier setButtons(), and kindImage() likewise overwrites an earlier
    // setImageIndex().
    m_buttons = kind == MessageKind::Information || kind == MessageKind::Error ? MessageButtons::OkOnly
                                                                               : MessageButtons::OkCancel;
    m_progress->setVisible(kind == MessageKind::Progress);
    applyPicture();
    applyButtons();
    applyTexts();
}

void TfrmMyMessageDlg::setButtons(MessageButtons buttons)
{
    m_buttons = buttons;
    applyButtons();
    applyTexts();
}

void TfrmMyMessageDlg::setButtonsHidden(bool hidden)
{
    m_buttonsHidden = hidden;
    applyButtons();
}

void TfrmMyMessageDlg::setSubtitle(const QString& subtitle)
{
    m_callerSubtitle = subtitle;
    applyTexts();
}

void TfrmMyMessageDlg::setMessage(const QString& text)
{
    m_text = text;
    applyTexts();
}

void TfrmMyMessageDlg::setImageIndex(int index)
{
    m_imageIndex = index;
    applyPicture();
}

void TfrmMyMessageDlg::setCheckBox(CheckBoxRole role, bool checked)
{
    m_checkBoxRole = role;
    // The check box's label comes from applyTexts() by role; with None it is hidden and shown()
    // reports no label.
    m_checkBox->setVisible(role != CheckBoxRole::None);
    m_checkBox->setChecked(checked);
    applyTexts();
}

bool TfrmMyMessageDlg::isChecked() const
{
    return m_checkBox->isChecked();
}

ShownMessage TfrmMyMessageDlg::shown() const
{
    return {m_kind, windowTitle(), m_subtitle->text(), m_message->text(),
            m_checkBoxRole == CheckBoxRole::None ? QString() : m_checkBox->text()};
}

void TfrmMyMessageDlg::setCancelOperation(std::function<void()> cancel)
{
    m_cancelOperation = std::move(cancel);
}

void TfrmMyMessageDlg::followTransfer(const TransferNotifier* notifier)
{
    // Queued whatever thread emits: the worker's signals become events of this window.
    connect(notifier, &TransferNotifier::progressTotal, this, &TfrmMyMessageDlg::onProgressTotal,
            Qt::QueuedConnection);
    connect(notifier, &TransferNotifier::progressStep, this, &TfrmMyMessageDlg::onProgressStep,
            Qt::QueuedConnection);
    connect(notifier, &TransferNotifier::progressDone, this, &TfrmMyMessageDlg::onProgressDone,
            Qt::QueuedConnection);
    connect(notifier, &TransferNotifier::progressError, this, &TfrmMyMessageDlg::onProgressError,
            Qt::QueuedConnection);
    connect(notifier, &TransferNotifier::progressCancelled, this, &TfrmMyMessageDlg::onProgressCancelled,
            Qt::QueuedConnection);
}

void TfrmMyMessageDlg::onProgressTotal(int parts)
{
    // A negative total counts as 0, and a 0..0 range makes QProgressBar show a busy indicator
    // instead of a fill.
    m_progress->setRange(0, std::max(parts, 0));
    m_progress->setValue(0);
}

void TfrmMyMessageDlg::onProgressStep(int partsDone)
{
    // Steps are clamped to the range: with 10 parts, 12 shows 10 and −1 shows 0. repaint() paints
    // at once rather than waiting for the next update pass.
    m_progress->setValue(std::clamp(partsDone, 0, m_progress->maximum()));
    m_progress->repaint();
}

void TfrmMyMessageDlg::onProgressDone()
{
    // Ignored once an error or cancellation was reported or a close is already pending, so a late
    // report cannot close or relabel the box a second time.
    if (m_outcome != Outcome::Running || m_closing)
        return;
    m_closing = true;
    // A busy bar (0..0) cannot show a full fill, so it becomes 0..1 and is set to 1.
    if (m_progress->maximum() == 0)
        m_progress->setRange(0, 1);
    m_progress->setValue(m_progress->maximum());
    m_progress->repaint();
    // From here m_closing makes reject() and a Cancel press do nothing until this delayed Ok
    // result arrives.
    QTimer::singleShot(DoneCloseDelayMs, this, [this] { done(static_cast<int>(MessageResult::Ok)); });
}

void TfrmMyMessageDlg::onProgressError(int errorCode)
{
    if (m_outcome != Outcome::Running || m_closing)
        return;
    m_outcome = Outcome::Failed;
    // The code is shown without its sign: −12 and 12 both read "(12)."
    m_errorCode = std::abs(errorCode);
    // With the bar hidden and the texts rewritten, Cancel (now labelled with the stOk text) is the
    // way out; pressCancel() then closes because the outcome is no longer Running.
    m_progress->hide();
    applyTexts();
}

void TfrmMyMessageDlg::onProgressCancelled()
{
    if (m_outcome != Outcome::Running || m_closing)
        return;
    m_outcome = Outcome::Cancelled;
    m_progress->hide();
    applyTexts();
}

bool TfrmMyMessageDlg::userMayClose() const
{
    // isHidden() reflects hide() or setVisible(false) on the buttons even before the dialog itself
    // is shown.
    return !m_ok->isHidden() || !m_cancel->isHidden() || m_kind == MessageKind::Warning;
}

void TfrmMyMessageDlg::reject()
{
    // Escape and the close box end up here; closing is refused when no button shows unless the
    // kind is a warning, and while a finished transfer waits to close.
    if (!userMayClose() || m_closing)
        return;
    pressCancel();
}

void TfrmMyMessageDlg::pressCancel()
{
    // A running transfer is stopped through its owner; the worker's report closes the box, so
    // closing it here would leave the worker running behind a closed window.
    if (m_kind == MessageKind::Progress && m_outcome == Outcome::Running && m_cancelOperation) {
        // Each press while running calls the operation again; the box stays open until the
        // notifier reports the outcome.
        if (!m_closing)
            m_cancelOperation();
        return;
    }
    // Outside a running transfer, Cancel answers No under YesNo and Cancel otherwise.
    done(static_cast<int>(m_buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel));
}

void TfrmMyMessageDlg::applyPicture()
{
    // The picture is drawn 48 pixels square from the current style.
    const QIcon icon = style()->standardIcon(standardPicture(m_imageIndex), nullptr, this);
    m_image->setPixmap(icon.pixmap(PictureSize, PictureSize));
}

void TfrmMyMessageDlg::applyButtons()
{
    const bool progress = m_kind == MessageKind::Progress;
    // Progress mode shows only Cancel, OkOnly hides Cancel, and m_buttonsHidden hides both
    // whatever the kind.
    m_ok->setVisible(!m_buttonsHidden && !progress);
    m_cancel->setVisible(!m_buttonsHidden && (progress || m_buttons != MessageButtons::OkOnly));
}

QString TfrmMyMessageDlg::tableText(QStringView key) const
{
    return m_translator->text(key);
}

void TfrmMyMessageDlg::applyTexts()
{
    // A caller subtitle wins; an empty one falls back to the kind's key.
    m_subtitle->setText(m_callerSubtitle.isEmpty()
                            ? tableText(QString::fromLatin1(defaultSubtitleKey(m_kind)))
                            : m_callerSubtitle);
    switch (m_outcome) {
    case Outcome::Running:
        m_message->setText(m_text);
        break;
    case Outcome::Failed:
        m_message->setText(tableText(u"stAnErrorOccurred") + QStringLiteral(" (%1).").arg(m_errorCode));
        break;
    case Outcome::Cancelled:
        m_message->setText(tableText(u"stMSGPROCESSCANCELED"));
        break;
    }

    const bool yesNo = m_buttons == MessageButtons::YesNo;
    m_ok->setText(tableText(yesNo ? u"stYes" : u"btnOk"));
    // Once the transfer has failed or been cancelled, Cancel carries the OK text, since it only
    // closes the box.
    m_cancel->setText(m_outcome != Outcome::Running ? tableText(u"stOk")
                                                    : tableText(yesNo ? u"stNo" : u"btnCancel"));

    // With role None the check box keeps its last label and stays hidden.
    if (m_checkBoxRole == CheckBoxRole::DontShowAgain)
        m_checkBox->setText(tableText(u"stNOTSHOWMESSAGE"));
    else if (m_checkBoxRole == CheckBoxRole::BlockPerson)
        m_checkBox->setText(tableText(u"stBANUSER"));
}
