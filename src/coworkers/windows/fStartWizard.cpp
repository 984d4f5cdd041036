/*
 * Runs the introduction wizard: a picture beside a two-page stack, with a welcome page for the
 * e-mail address and language, and a page of four step rows. GoToStep switches pages: step 0 shows
 * the welcome page, and steps 1 to 4 show the step page with only the matching row enabled and
 * highlighted. specifyEmail asks the service whether the address is free or invited before moving
 * to step 1. setUpAccount then opens TfrmProfile for that address, signs the new account in and
 * stores the login before moving to step 3. All texts come from a WindowTranslator on the
 * "fStartWizard" table and are refilled by languageChanged, which also uses m_takeOver (set by
 * specifyEmail) to pick the account button's caption.
 */
#include "coworkers/windows/fStartWizard.h"

#include "coworkers/ProfileExchange.h"
#include "coworkers/windows/fProfile.h"
#include "lang/LanguageTable.h"
#include "net/ServiceRequests.h"
#include "session/Session.h"
#include "session/SignIn.h"
#include "session/dmData.h"
#include "settings/uRegistryInfo.h"
#include "ui/windows/MessageDlg.h"
#include "ui/windows/WaitPopup.h"
#include "ui/windows/WindowTranslator.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>

namespace {

// Used both as the dialog's object name and as the translation table in which every key passed to
// text() is looked up.
const QString Table = QStringLiteral("fStartWizard");

// Buttons get no caption here, only an object name; their captions are not set in this file.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// Builds both pages and wires their buttons, then retranslates before GoToStep(0), so the first
// page shown already has its texts.
TfrmStartWizard::TfrmStartWizard(TdtmAppData& data, Openers openers, QWidget* parent)
    : QDialog(parent), m_data(data), m_openers(std::move(openers))
{
    setObjectName(Table);
    setMinimumWidth(640);
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgWizard"));
    picture->setPixmap(WizardPicture(m_data.session().ProgramFolder));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(picture);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);

    auto* welcome = new QWidget(m_pages);
    welcome->setObjectName(QStringLiteral("pnlWelcome"));
    auto* w = new QVBoxLayout(welcome);
    m_lblThank1 = new QLabel(welcome);
    QFont big = m_lblThank1->font();
    big.setBold(true);
    // The same enlarged bold font is reused for the step numbers of the four rows below.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_lblThank1->setFont(big);
    m_lblInstructions2 = new QLabel(welcome);
    m_lblInstructions2->setWordWrap(true);
    m_edtEmailAddress = new QLineEdit(welcome);
    m_edtEmailAddress->setObjectName(QStringLiteral("edtEmailAddress"));
    // The instructions above the field ask for the address: they name it for a screen reader.
    m_lblInstructions2->setBuddy(m_edtEmailAddress);
    // The validator refuses while typing any character other than letters, digits and @ . - _ & ^;
    // whether the whole address is acceptable is checked only in specifyEmail.
    m_edtEmailAddress->setMaxLength(128);
    m_edtEmailAddress->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9@.\\-_&^]*")), m_edtEmailAddress));
    m_lblErrorEmail = new QLabel(welcome);
    m_lblErrorEmail->setObjectName(QStringLiteral("lblErrorEmail"));
    // Hidden until specifyEmail rejects an address, and hidden again once an address passes.
    m_lblErrorEmail->setStyleSheet(QStringLiteral("color: #b00020"));
    m_lblErrorEmail->hide();
    m_lblWhyEmail = new QLabel(welcome);
    m_lblWhyEmail->setObjectName(QStringLiteral("RzURLLabel1"));
    m_lblWhyEmail->setTextFormat(Qt::RichText);
    m_lblWhyEmail->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is ignored; openWhyMyEmail builds the address from the session and the
    // active language.
    connect(m_lblWhyEmail, &QLabel::linkActivated, this, [this] { openWhyMyEmail(); });
    m_lblLanguage = new QLabel(welcome);
    m_lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    m_cbPreferredLanguage = new QComboBox(welcome);
    m_cbPreferredLanguage->setObjectName(QStringLiteral("cbPreferredLanguage"));
    m_lblLanguage->setBuddy(m_cbPreferredLanguage);
    // Each item carries its language id as data, which chooseLanguage and languageChanged read
    // back; with no current table the list stays empty.
    if (const LanguageTable* table = LanguageTable::current()) {
        for (const int id : LanguageTable::languageIds())
            m_cbPreferredLanguage->addItem(table->languageName(id), id);
    }
    // activated fires only on the user's own choice, so languageChanged can set the current index
    // without switching the language again.
    connect(m_cbPreferredLanguage, &QComboBox::activated, this, &TfrmStartWizard::chooseLanguage);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(m_lblLanguage);
    languageRow->addWidget(m_cbPreferredLanguage);
    languageRow->addStretch();
    auto* next = button(welcome, "btnContinue");
    next->setDefault(true);
    w->addLayout(languageRow);
    w->addWidget(m_lblThank1);
    w->addWidget(m_lblInstructions2);
    w->addWidget(m_edtEmailAddress);
    w->addWidget(m_lblErrorEmail);
    w->addWidget(m_lblWhyEmail);
    w->addStretch();
    w->addWidget(next, 0, Qt::AlignRight);
    m_pages->addWidget(welcome);
    connect(next, &QPushButton::clicked, this, &TfrmStartWizard::specifyEmail);
    connect(m_edtEmailAddress, &QLineEdit::returnPressed, this, &TfrmStartWizard::specifyEmail);

    auto* steps = new QWidget(m_pages);
    steps->setObjectName(QStringLiteral("pnlWizard"));
    auto* s = new QVBoxLayout(steps);
    // buttons[i] belongs to row i, which is step i + 1.
    const char* titles[] = {"lblStep1", "lblStep2", "lblStep3", "lblStep4"};
    QList<QPushButton*> buttons[4];
    buttons[0] << button(steps, "btnBackCreate") << button(steps, "btnNext1");
    // Made in their row's order, which is Tab's.
    auto* back2 = button(steps, "btnBack2");
    m_btnAccount = button(steps, "btnAccount");
    buttons[1] << back2 << m_btnAccount;
    buttons[2] << button(steps, "btnInvite") << button(steps, "btnSkip3");
    buttons[3] << button(steps, "btnBack4") << button(steps, "btnStart4");
    for (int i = 0; i < 4; ++i) {
        m_stepRows[i] = new QWidget(steps);
        auto* row = new QHBoxLayout(m_stepRows[i]);
        auto* number = new QLabel(QString::number(i + 1), m_stepRows[i]);
        number->setFont(big);
        number->setMinimumWidth(28);
        m_stepTitles[i] = new QLabel(m_stepRows[i]);
        m_stepTitles[i]->setObjectName(QLatin1String(titles[i]));
        row->addWidget(number);
        row->addWidget(m_stepTitles[i], 1);
        for (QPushButton* b : buttons[i])
            row->addWidget(b);
        s->addWidget(m_stepRows[i]);
    }
    s->addStretch();
    m_pages->addWidget(steps);
    // Step 1's back button returns to the welcome page; its next button plays the film when an
    // opener is given, then moves to step 2.
    connect(buttons[0].at(0), &QPushButton::clicked, this, [this] { GoToStep(0); });
    connect(buttons[0].at(1), &QPushButton::clicked, this, [this] {
        if (m_openers.playFilm)
            m_openers.playFilm(this, text("stWHATIS"));
        GoToStep(2);
    });
    connect(buttons[1].at(0), &QPushButton::clicked, this, [this] { GoToStep(1); });
    connect(m_btnAccount, &QPushButton::clicked, this, &TfrmStartWizard::setUpAccount);
    // Inviting moves on to step 4 only when the add-co-worker wizard ends with OK; the skip button
    // moves there unconditionally.
    connect(buttons[2].at(0), &QPushButton::clicked, this, [this] {
        if (m_openers.addCoworker && m_openers.addCoworker(this))
            GoToStep(4);
    });
    connect(buttons[2].at(1), &QPushButton::clicked, this, [this] { GoToStep(4); });
    connect(buttons[3].at(0), &QPushButton::clicked, this, [this] { GoToStep(3); });
    connect(buttons[3].at(1), &QPushButton::clicked, this, &QDialog::accept);
    // Ctrl+N advances one step up to 4 without the checks the buttons make; from the welcome page
    // it reaches step 1 without specifyEmail.
    auto* nextStep = new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this);
    connect(nextStep, &QShortcut::activated, this, [this] {
        if (m_step < 4)
            GoToStep(m_step + 1);
    });

    // languageChanged is handed to the translator as its callback, and retranslate is called at
    // once so the texts are filled before the dialog is shown.
    m_translator = new WindowTranslator(this, Table, [this] { languageChanged(); });
    m_translator->retranslate();
    GoToStep(0);
}

QString TfrmStartWizard::text(const char* key) const
{
    return m_translator->text(QString::fromLatin1(key));
}

// Falls back to the icon at 128 by 128 both when the file is missing and when it does not load as
// a JPEG.
QPixmap TfrmStartWizard::WizardPicture(const QString& programFolder)
{
    const QString file = QDir(programFolder).filePath(QStringLiteral("Plomow.dat"));
    if (QFileInfo::exists(file)) {
        QImage image;
        if (image.load(file, "JPEG"))
            return QPixmap::fromImage(image);
    }
    return QIcon(QStringLiteral(":/images/tarvix.svg")).pixmap(128, 128);
}

QUrl TfrmStartWizard::whyMyEmailUrl() const
{
    // The page is BaseUrl followed by "/whymyemail.dbsp", with a lanid query carrying the active
    // language id, or 1 when no language table is current; for language 3 the query is lanid=3.
    QUrl url(m_data.session().BaseUrl + QStringLiteral("/whymyemail.dbsp"));
    const LanguageTable* table = LanguageTable::current();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lanid"), QString::number(table ? table->languageId() : 1));
    url.setQuery(query);
    return url;
}

void TfrmStartWizard::openWhyMyEmail()
{
    const QUrl page = whyMyEmailUrl();
    // If no browser opens, the message shows the address so the user can open it by hand.
    if (!QDesktopServices::openUrl(page))
        ShowMessageDlg(MessageKind::Information, m_data.session().ProductTitle, text("RzURLLabel1"),
                       text("stNOBROWSER").arg(page.toString()));
}

// Ids of 0 or below are ignored. With a switchLanguage opener the main window does the switch;
// otherwise the choice is stored and the texts refreshed only if the table accepted the language.
void TfrmStartWizard::chooseLanguage(int index)
{
    const int languageId = m_cbPreferredLanguage->itemData(index).toInt();
    if (languageId <= 0)
        return;
    if (m_openers.switchLanguage) {
        m_openers.switchLanguage(languageId);
    } else if (LanguageTable* table = LanguageTable::current(); table && table->setLanguage(languageId)) {
        m_data.settings().SetLanguageId(languageId);
        m_translator->retranslate();
    }
}

void TfrmStartWizard::languageChanged()
{
    // The trimmed product title fills %1 of both welcome texts; the caption is the "caption" text,
    // a space, then that title.
    const QString product = m_data.session().ProductTitle.trimmed();
    setWindowTitle(text("caption") + QLatin1Char(' ') + product);
    m_lblThank1->setText(text("lblThank1").arg(product));
    m_lblInstructions2->setText(text("lblInstructions2").arg(product));
    // Depends on m_takeOver, which is why specifyEmail calls languageChanged after setting it.
    m_btnAccount->setText(text(m_takeOver ? "actEnableAccount" : "actCreateAccount"));
    m_lblWhyEmail->setText(
        QStringLiteral("<a href=\"whymyemail\">%1</a>").arg(text("RzURLLabel1").toHtmlEscaped()));
    // Keeps the combo in step with the active language; an id missing from the list leaves the
    // selection as it is.
    if (const LanguageTable* table = LanguageTable::current()) {
        const int at = m_cbPreferredLanguage->findData(table->languageId());
        if (at >= 0)
            m_cbPreferredLanguage->setCurrentIndex(at);
    }
}

// Row i is active when i + 1 equals step: GoToStep(3) enables only the invite row (index 2), and
// GoToStep(0) disables all rows while the welcome page is shown.
void TfrmStartWizard::GoToStep(int step)
{
    m_step = step;
    m_pages->setCurrentIndex(step == 0 ? 0 : 1);
    for (int i = 0; i < 4; ++i) {
        const bool current = i + 1 == step;
        m_stepRows[i]->setEnabled(current);
        m_stepRows[i]->setStyleSheet(current ? QStringLiteral("QWidget { background: #e8f0fe }") : QString());
    }
}

void TfrmStartWizard::specifyEmail()
{
    const QString email = m_edtEmailAddress->text().trimmed();
    // An invalid address leaves the wizard on the welcome page with the error label shown.
    if (!IsValidAccountEmail(email)) {
        m_lblErrorEmail->show();
        return;
    }
    m_lblErrorEmail->hide();
    const QString product = m_data.session().ProductTitle;
    ProfileExchange exchange(m_data);
    // The availability check blocks, so the wait cursor covers it and is restored before any
    // message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int code = exchange.CheckEmailAvailability(email);
    QApplication::restoreOverrideCursor();
    // Free and Invited both lead to step 1, and Invited switches to taking over the invited
    // account. Taken reports that the account exists. Any other code is a communication failure:
    // the message shows the last failure text if it was an untrusted certificate, else a generic
    // "not available" text.
    switch (code) {
    case ProfileExchange::Free:
    case ProfileExchange::Invited:
        m_takeOver = code == ProfileExchange::Invited;
        languageChanged();
        GoToStep(1);
        break;
    case ProfileExchange::Taken:
        ShowMessageDlg(MessageKind::Information, product, text("stACCOUNTCREATIONERROR"),
                       text("stACCOUNTALREADYEXISTS").arg(email));
        break;
    default:
        ShowMessageDlg(MessageKind::Error, product, QString(),
                       m_data.requests().lastCommFailureIsUntrustedCertificate()
                           ? m_data.requests().lastCommFailure()
                           : text("stSERVERISNOTAVIABLE"));
        break;
    }
}

void TfrmStartWizard::setUpAccount()
{
    const QString email = m_edtEmailAddress->text().trimmed();
    // The catalogues and the "how did you hear about us" answers come from the service first.
    ShowWaitPopup(MessageKind::Progress, m_data.session().ProductTitle, QString(), text("stPLEASEWAIT"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TfrmProfile> profile;
    // If the constructor throws, the cursor and popup are undone before rethrowing, so the wizard
    // is not left in a waiting state.
    try {
        // An empty address with confirmation set makes the dialog start as a new account;
        // setFixedEmail then fixes the address the user gave on the welcome page.
        profile = std::make_unique<TfrmProfile>(m_data, true, QString(), m_openers.refreshCatalogs, this);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        CloseWaitPopup();
        throw;
    }
    QApplication::restoreOverrideCursor();
    CloseWaitPopup();
    profile->setFromWizard(true);
    profile->setFixedEmail(email);
    profile->setTakeOver(m_takeOver);
    // The account row is disabled while the modal profile dialog runs and re-enabled whatever its
    // result.
    m_stepRows[1]->setEnabled(false);
    const bool created = profile->exec() == QDialog::Accepted;
    m_stepRows[1]->setEnabled(true);
    if (!created)
        return;
    // Signs in with the address and password the profile dialog returns.
    const bool signedIn = m_data.signIn().Login(profile->email(), profile->password());
    CloseWaitPopup();
    if (!signedIn) {
        ShowMessageDlg(MessageKind::Error, m_data.session().ProductTitle, QString(), text("stCANNOTLOGIN"));
        return;
    }
    // The login is stored as the default only after a successful sign-in, and only then does the
    // wizard move on to step 3.
    m_data.settings().SetDefaultLoginInfo(profile->email(), profile->password());
    GoToStep(3);
}
