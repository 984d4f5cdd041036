/*
 * Builds a checkable, sorted list of name-and-address lines from contact records. The records come
 * first from the address books VCardReader finds under the home folder, and later from any .vcf
 * file the user opens. Each address of a named contact becomes one TAddCoworkerItem in m_items and
 * one list line whose UserRole holds that item's index. Picked and PickedText read the ticked
 * lines back through that index.
 */
#include "coworkers/windows/fContactPicker.h"

#include "ui/windows/WindowTranslator.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOutlookContacts::TfrmOutlookContacts(const QString& home, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fOutlookContacts"));
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lbContacts"));
    m_list->setSortingEnabled(true);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(this);
    open->setObjectName(QStringLiteral("btnOpenFile"));
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("btnAccept"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("RzBitBtn2"));
    buttons->addWidget(open);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, m_translator->text(u"stOPENVCF"), QString(),
                                                          m_translator->text(u"stVCFFILTER"));
        if (!path.isEmpty())
            AddVcfFile(path);
    });
    m_translator =
        new WindowTranslator(this, QStringLiteral("fOutlookContacts"), [this] { languageChanged(); });
    m_translator->retranslate();

    // The wait cursor covers finding and reading every address book, and is restored once all of
    // them are added.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& book : VCardReader::FindAddressBooks(home))
        addContacts(VCardReader::ReadSqliteAddressBook(book));
    QApplication::restoreOverrideCursor();
}

void TfrmOutlookContacts::languageChanged()
{
    setWindowTitle(m_translator->text(u"caption"));
}

void TfrmOutlookContacts::AddVcfFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened is ignored without any message.
    if (file.open(QIODevice::ReadOnly))
        addContacts(VCardReader::Read(file.readAll()));
}

void TfrmOutlookContacts::addContacts(const QList<VCardContact>& contacts)
{
    for (const VCardContact& contact : contacts) {
        if (contact.fullName.isEmpty())
            continue;
        for (const QString& email : contact.emails) {
            m_items.append(
                TAddCoworkerItem::forAddress(email, contact.firstName, contact.lastName, contact.initials));
            auto* line = new QListWidgetItem(QStringLiteral("%1 <%2>").arg(contact.fullName, email), m_list);
            line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
            line->setCheckState(Qt::Unchecked);
            // The list sorts itself, so each line keeps the index of its item in m_items instead
            // of relying on its row.
            line->setData(Qt::UserRole, int(m_items.size() - 1));
        }
    }
}

QList<TAddCoworkerItem> TfrmOutlookContacts::Picked() const
{
    QList<TAddCoworkerItem> picked;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* line = m_list->item(i);
        if (line->checkState() == Qt::Checked)
            picked.append(m_items.at(line->data(Qt::UserRole).toInt()));
    }
    return picked;
}

QString TfrmOutlookContacts::PickedText() const
{
    QStringList addresses;
    for (const TAddCoworkerItem& item : Picked())
        addresses.append(item.email);
    // With no ticked line the result is an empty text.
    return addresses.join(QStringLiteral("; "));
}
