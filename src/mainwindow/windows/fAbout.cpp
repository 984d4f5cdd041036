/*
 * Builds the about dialog in code: a picture beside the product's facts, then a read-only box of
 * library licences and a Close button. The texts that depend on the language are set in
 * languageChanged. That method is handed to the WindowTranslator and runs once through retranslate
 * at the end of the constructor. The licence list is fixed text from LibraryLicences and does not
 * change with the language.
 */
#include "mainwindow/windows/fAbout.h"

#include "session/AppInfo.h"
#include "ui/windows/WindowTranslator.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QtGlobal>

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fAbout"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    m_imgAbout = new QLabel(this);
    m_imgAbout->setObjectName(QStringLiteral("imgAbout"));
    const QString picture = QCoreApplication::applicationDirPath() + QStringLiteral("/PlomoAb.dat");
    QPixmap pixmap(picture);
    // A missing or unreadable picture file gives a null pixmap, so the product's icon resource is
    // drawn at 96 by 96 pixels instead.
    if (pixmap.isNull())
        pixmap = QIcon(QStringLiteral(":/images/tarvix.svg")).pixmap(96, 96);
    m_imgAbout->setPixmap(pixmap);
    m_lblProduct = new QLabel(this);
    m_lblProduct->setObjectName(QStringLiteral("lblProduct"));
    QFont big = m_lblProduct->font();
    // The product name is half again as large as the label's font and bold: a 9 point font becomes
    // 13.5 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_lblProduct->setFont(big);
    m_lblVersion = new QLabel(this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblBuild = new QLabel(this);
    m_lblBuild->setObjectName(QStringLiteral("lblBuild"));
    m_lblBuild->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblCredits = new QLabel(this);
    m_lblCredits->setObjectName(QStringLiteral("lblCredits"));
    m_lblCredits->setWordWrap(true);
    m_lblLicences = new QLabel(this);
    m_lblLicences->setObjectName(QStringLiteral("lblLicences"));
    m_licences = new QPlainTextEdit(this);
    m_licences->setObjectName(QStringLiteral("memLicences"));
    // With the text box as its buddy, a mnemonic in the label's translated text moves focus to the
    // box.
    m_lblLicences->setBuddy(m_licences);
    m_licences->setReadOnly(true);
    m_licences->setPlainText(LibraryLicences());
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // As the default button, Close responds to Enter and accepts the dialog.
    m_btnClose->setDefault(true);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* head = new QHBoxLayout;
    head->addWidget(m_imgAbout, 0, Qt::AlignTop);
    auto* facts = new QVBoxLayout;
    facts->addWidget(m_lblProduct);
    facts->addWidget(m_lblVersion);
    facts->addWidget(m_lblBuild);
    facts->addWidget(m_lblCredits);
    facts->addStretch(1);
    head->addLayout(facts, 1);
    layout->addLayout(head);
    layout->addWidget(m_lblLicences);
    layout->addWidget(m_licences, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    // Every widget must exist before this point, because retranslate runs languageChanged at once
    // and that method writes into each label and the button.
    m_translator = new WindowTranslator(this, QStringLiteral("fAbout"), [this] { languageChanged(); });
    m_translator->retranslate();
}

void TfrmAbout::languageChanged()
{
    setWindowTitle(m_translator->text(u"stABOUT"));
    m_lblProduct->setText(AppInfo::productTitle().trimmed());
    m_lblVersion->setText(m_translator->text(u"stVersion").arg(AppInfo::appVersion()));
    // The build line fills three placeholders of the translated text. They are the date and time
    // this file was compiled, the Qt version the program runs with, and the CPU architecture it
    // was built for.
    m_lblBuild->setText(m_translator->text(u"stBuild")
                            .arg(QStringLiteral(__DATE__ " " __TIME__), QString::fromLatin1(qVersion()),
                                 QSysInfo::buildCpuArchitecture()));
    // The two credit texts are joined onto separate lines of one word-wrapped label.
    m_lblCredits->setText(m_translator->text(u"stProgramers") + QLatin1Char('\n') +
                          m_translator->text(u"stCrew"));
    m_lblLicences->setText(m_translator->text(u"stLicences"));
    m_btnClose->setText(m_translator->text(u"stClose"));
}

QString TfrmAbout::LibraryLicences()
{
    // Library names and licence names are the same in every language.
    static const char* const libraries[][2] = {
        {"Qt", "GNU LGPL version 3 (The Qt Company Ltd and other contributors)"},
        {"SQLCipher", "BSD-style licence (Zetetic LLC)"},
        {"SQLite", "public domain"},
        {"libsodium", "ISC licence (Frank Denis)"},
        {"Libgcrypt", "GNU LGPL version 2.1 or later"},
        {"zlib (through Qt)", "zlib licence (Jean-loup Gailly and Mark Adler)"},
        {"cpp-httplib (the service)", "MIT licence (Yuji Hirose)"},
        {"OpenSSL (the service)", "Apache License 2.0"},
    };
    // Each entry becomes one "name: licence" line in the table's order, and the last line also
    // ends with a newline.
    QString text;
    for (const auto& library : libraries)
        text +=
            QLatin1String(library[0]) + QStringLiteral(": ") + QLatin1String(library[1]) + QLatin1Char('\n');
    return text;
}
