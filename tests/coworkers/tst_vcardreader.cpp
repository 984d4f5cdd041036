// The vCard reader over small cards shaped as real address books write them, and the local
// address books of Thunderbird and Evolution (SQLite files made here in their real layout).
#include "coworkers/VCardReader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sqlcipher/sqlite3.h>

// Runs the vCard reader on single cards, on a text with several cards, and on SQLite address books
// built in a temporary home.
class TestVCardReader : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void readsSeveralCardsAndSkipsOtherText();
    void readsLocalAddressBooks();
};

void TestVCardReader::reads_data()
{
    // reads() takes these columns by name through QFETCH and QTEST.
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QStringList>("emails");

    // A line starting with a space or tab continues the one before, without its first blank: "Ana
    // Mar" and " ía López" give "Ana María López", and the tab joins the e-mail address.
    QTest::newRow("3.0 folded lines, CRLF")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Mar\r\n ía López\r\nN:López;Ana María;;;\r\n"
                      "EMAIL;TYPE=INTERNET:ana.lo\r\n\tpez@example.com\r\nEND:VCARD\r\n")
        << QString::fromUtf8("Ana María López") << QString::fromUtf8("Ana María")
        << QString::fromUtf8("López") << QStringList{QStringLiteral("ana.lopez@example.com")};
    // A trailing "=" in quoted-printable joins the next line: "M=FCller;J=" and "=FCrgen" give
    // "Müller;Jürgen", decoded in the charset the property names.
    QTest::newRow("2.1 quoted-printable with soft breaks in its charset")
        << QByteArray(
               "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=\r\n"
               "=FCrgen\r\nFN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:J=FCrgen M=\r\n=FCller\r\n"
               "EMAIL;INTERNET;PREF:jm@example.de\r\nEND:VCARD\r\n")
        << QString::fromUtf8("Jürgen Müller") << QString::fromUtf8("Jürgen") << QString::fromUtf8("Müller")
        << QStringList{QStringLiteral("jm@example.de")};
    // The same joining with UTF-8 bytes and an extra CR before each line feed.
    QTest::newRow("2.1 quoted-printable UTF-8, CR CR LF line ends")
        << QByteArray("BEGIN:VCARD\r\r\nVERSION:2.1\r\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Pe=C3=B1a;"
                      "Jos=\r\r\n"
                      "=C3=A9\r\r\nEMAIL;INTERNET:jose@example.mx\r\r\nEND:VCARD\r\r\n")
        << QString::fromUtf8("José Peña") << QString::fromUtf8("José") << QString::fromUtf8("Peña")
        << QStringList{QStringLiteral("jose@example.mx")};
    // Group prefixes such as "item1." are dropped, "\," and "\;" become plain, and only the first
    // three of the four addresses are kept.
    QTest::newRow("grouped properties, escapes, at most three addresses")
        << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Smith\\, Jr.\\; Bob\nN:Smith\\, Jr.;Bob;;;\n"
                      "item1.EMAIL;type=INTERNET;type=pref:one@example.com\nitem1.X-ABLabel:work\n"
                      "item2.EMAIL;type=INTERNET:two@example.com\nEMAIL:three@example.com\n"
                      "EMAIL:four@example.com\nNOTE:line one\\nline two\nEND:VCARD\n")
        << QStringLiteral("Smith, Jr.; Bob") << QStringLiteral("Bob") << QStringLiteral("Smith, Jr.")
        << QStringList{QStringLiteral("one@example.com"), QStringLiteral("two@example.com"),
                       QStringLiteral("three@example.com")};
    // A quoted parameter value holding a comma, a "mailto:" prefix dropped from the address, and
    // no line end after END:VCARD.
    QTest::newRow("4.0 with parameters, mixed LF and CR line ends")
        << QByteArray("BEGIN:VCARD\nVERSION:4.0\rFN:Carla Cruz\r\nN:Cruz;Carla;;;\n"
                      "EMAIL;TYPE=work;PREF=1:carla@example.org\rEMAIL;TYPE=\"home,internet\":mailto:cc@"
                      "example.net\n"
                      "END:VCARD")
        << QStringLiteral("Carla Cruz") << QStringLiteral("Carla") << QStringLiteral("Cruz")
        << QStringList{QStringLiteral("carla@example.org"), QStringLiteral("cc@example.net")};
    // With no FN the full name is first then last from N: "Doe;Jane" gives "Jane Doe".
    QTest::newRow("no FN: the name is made of N")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nN:Doe;Jane\nEMAIL:jane@example.com\nEND:VCARD\n")
        << QStringLiteral("Jane Doe") << QStringLiteral("Jane") << QStringLiteral("Doe")
        << QStringList{QStringLiteral("jane@example.com")};
}

void TestVCardReader::reads()
{
    QFETCH(QByteArray, card);
    const QList<VCardContact> contacts = VCardReader::Read(card);
    // Each card must give exactly one contact.
    QCOMPARE(contacts.size(), 1);
    // QTEST compares with the data column of that name.
    QTEST(contacts.first().fullName, "fullName");
    QTEST(contacts.first().firstName, "first");
    QTEST(contacts.first().lastName, "last");
    QTEST(contacts.first().emails, "emails");
}

void TestVCardReader::readsSeveralCardsAndSkipsOtherText()
{
    // A base64 photo folded over lines, text outside the cards, and a card without address.
    const QByteArray text(
        "junk before\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:One\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\r\n"
        " SkZJRgABAQ==\r\nEMAIL:one@example.com\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
        "FN:No Mail\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Two\r\nEMAIL:two@example.com\r\n"
        "END:VCARD\r\n");
    const QList<VCardContact> contacts = VCardReader::Read(text);
    QCOMPARE(contacts.size(), 3);
    QCOMPARE(contacts.at(0).emails, QStringList{QStringLiteral("one@example.com")});
    QVERIFY(contacts.at(1).emails.isEmpty());
    QCOMPARE(contacts.at(2).fullName, QStringLiteral("Two"));
}

namespace {

// Creates the folders and the SQLite file, then runs the statements in order; because of &&,
// nothing runs after the first failure. Returns false if the file cannot be opened.
bool makeDatabase(const QString& path, const QList<QByteArray>& statements)
{
    QDir().mkpath(QFileInfo(path).path());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const QByteArray& sql : statements)
        ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed after every statement has run, or after the first one that failed.
    sqlite3_close(db);
    return ok;
}

} // namespace

void TestVCardReader::readsLocalAddressBooks()
{
    // All book paths are made under this temporary home and looked up from it.
    QTemporaryDir home;
    // Thunderbird: one card as "_vCard" and one of an older book as separate properties.
    QVERIFY(makeDatabase(home.filePath(QStringLiteral(".thunderbird/abc.default-release/abook.sqlite")),
                         {"CREATE TABLE properties (card TEXT, name TEXT, value TEXT)",
                          "INSERT INTO properties VALUES ('c1', '_vCard', "
                          "'BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tom Bird\r\nN:Bird;Tom;;;\r\n"
                          "EMAIL;PREF=1:tom@bird.example\r\nEND:VCARD\r\n')",
                          "INSERT INTO properties VALUES ('c1', 'LastModifiedDate', '0')",
                          "INSERT INTO properties VALUES ('c2', 'DisplayName', 'Old Card')",
                          "INSERT INTO properties VALUES ('c2', 'FirstName', 'Old')",
                          "INSERT INTO properties VALUES ('c2', 'LastName', 'Card')",
                          "INSERT INTO properties VALUES ('c2', 'PrimaryEmail', 'old@card.example')",
                          "INSERT INTO properties VALUES ('c2', 'SecondEmail', 'old2@card.example')"}));
    // Evolution: the system book's folder table with its vcard column.
    QVERIFY(makeDatabase(
        home.filePath(QStringLiteral(".local/share/evolution/addressbook/system/contacts.db")),
        {"CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, vcard TEXT, bdata TEXT)",
         "INSERT INTO folder_id VALUES ('pas-id-1', '1', 'BEGIN:VCARD\r\nVERSION:3.0\r\n"
         "FN:Eva Lution\r\nN:Lution;Eva;;;\r\nEMAIL;TYPE=WORK:eva@evo.example\r\nEND:VCARD', NULL)"}));

    // Both books must be found from the home folder alone.
    const QStringList books = VCardReader::FindAddressBooks(home.path());
    QCOMPARE(books.size(), 2);
    QStringList seen;
    for (const QString& book : books) {
        // Each contact becomes "name=addresses" with the addresses joined by commas.
        for (const VCardContact& c : VCardReader::ReadSqliteAddressBook(book))
            seen.append(c.fullName + QLatin1Char('=') + c.emails.join(QLatin1Char(',')));
    }
    // Sorted, so the order of books and cards does not matter.
    seen.sort();
    // c1's LastModifiedDate adds no contact, and c2 keeps both of its addresses in order.
    QCOMPARE(seen, (QStringList{QStringLiteral("Eva Lution=eva@evo.example"),
                                QStringLiteral("Old Card=old@card.example,old2@card.example"),
                                QStringLiteral("Tom Bird=tom@bird.example")}));
}

QTEST_MAIN(TestVCardReader)
#include "tst_vcardreader.moc"
