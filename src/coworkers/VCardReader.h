#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One contact of an address book, as the contact picker shows it.
struct VCardContact
{
    QString fullName;
    QString firstName;
    QString lastName;
    QString initials;
    QStringList emails; // at most three, in the card's order
};

// A small reader of vCard text (2.1, 3.0 and 4.0) as address books write it: folded lines,
// quoted-printable values with soft line breaks in their charset, grouped properties
// ("item1.EMAIL"), escapes ("\,", "\;", "\n") and any mix of line ends, CR CR LF included. Only
// what the picker needs is read: FN, N, NICKNAME-free initials and EMAIL.
namespace VCardReader {

QList<VCardContact> Read(const QByteArray& text);

// Cards kept in an address book's SQLite file: Thunderbird's (abook*.sqlite, "_vCard" properties
// or, in older files, its card properties) and Evolution's (contacts.db, a "vcard" column).
// Opened read only; a file that cannot be read yields nothing.
QList<VCardContact> ReadSqliteAddressBook(const QString& path);

// The local address books of Thunderbird and Evolution found under the home folder.
QStringList FindAddressBooks(const QString& home);

} // namespace VCardReader
