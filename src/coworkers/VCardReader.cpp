/*
 * Turns address-book data into contact records for the picker. Read handles vCard text in layers.
 * physicalLines splits on any line end, and logicalLines rejoins folded and soft-broken lines.
 * Each logical line is then split at its first unquoted colon, decoded by its parameters and
 * dispatched by property name into the current card. finish completes the card and keeps it.
 * ReadSqliteAddressBook opens a SQLite file read only and either feeds stored cards through Read
 * or builds cards from per-property rows. FindAddressBooks lists candidate files below a home
 * folder.
 */
#include "coworkers/VCardReader.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QStringDecoder>
#include <QUrl>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int MaxAddresses = 3;

// Physical lines, whatever the line ends: LF, CR LF, CR CR LF or a lone CR.
QList<QByteArray> physicalLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray line;
    // Example: "A\r\r\nB\rC" gives "A", "B", "C". The first CR looks past the second CR, finds LF
    // and ends "A" there. The lone CR ends "B". Empty lines inside the text are kept, but an empty
    // trailing one is not.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            lines.append(line);
            line.clear();
        } else if (c == '\r') {
            // CR LF and CR CR LF end one line; a lone CR ends one too.
            qsizetype j = i + 1;
            while (j < text.size() && text.at(j) == '\r')
                ++j;
            if (j < text.size() && text.at(j) == '\n')
                i = j;
            lines.append(line);
            line.clear();
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

bool isQuotedPrintable(const QByteArray& nameAndParams)
{
    // A substring test on the uppercased name and parameters, so both "ENCODING=QUOTED-PRINTABLE"
    // and the bare parameter match.
    return nameAndParams.toUpper().contains("QUOTED-PRINTABLE");
}

qsizetype valueColon(const QByteArray& line)
{
    // Double quotes toggle a flag, so a colon inside a quoted parameter value does not end the
    // name part. -1 means the line has no value colon.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted)
            return i;
    }
    return -1;
}

// Logical lines: folded lines joined (a continuation starts with a blank or tab), and the soft
// breaks of quoted-printable values ("=" at the end of a line) joined as well.
QList<QByteArray> logicalLines(const QByteArray& text)
{
    QList<QByteArray> out;
    for (const QByteArray& line : physicalLines(text)) {
        if (!out.isEmpty()) {
            QByteArray& last = out.last();
            const qsizetype colon = valueColon(last);
            // The test runs on the line joined so far, so a value spread over several soft breaks
            // keeps joining. Example: "NOTE;QUOTED-PRINTABLE:ab=" followed by "cd" becomes
            // "NOTE;QUOTED-PRINTABLE:abcd". A colon at position 0 never counts.
            const bool softBreak = colon > 0 && isQuotedPrintable(last.left(colon)) && last.endsWith('=');
            if (softBreak) {
                last.chop(1);
                last.append(line.startsWith(' ') || line.startsWith('\t') ? line.mid(1) : line);
                continue;
            }
            if (line.startsWith(' ') || line.startsWith('\t')) {
                last.append(line.mid(1));
                continue;
            }
        }
        // Blank lines that are not continuations are dropped.
        if (!line.trimmed().isEmpty())
            out.append(line);
    }
    return out;
}

QByteArray decodeQuotedPrintable(const QByteArray& value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        // "=41" becomes one byte and the index skips both hex digits. An "=" with too few
        // following characters, or with non-hex digits, is copied unchanged.
        if (c == '=' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QString decodeText(const QByteArray& bytes, const QByteArray& charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    // Without a usable charset, valid UTF-8 is read as UTF-8 and anything else as Latin-1, which
    // maps every byte and so cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// Splits a structured value on unescaped ";" and resolves the escapes of each part.
QStringList components(const QString& value)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // "\n" or "\N" becomes a newline, and any other escaped character is kept literally, so
        // "\," gives ",". A backslash at the very end stays as it is. There is always one more
        // part than there are unescaped semicolons, so an empty value yields one empty part.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                current += QLatin1Char('\n');
            else
                current += next;
        } else if (c == QLatin1Char(';')) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(current);
    return parts;
}

QString unescaped(const QString& value)
{
    // A plain text value: ";" has no meaning, so the components are joined back.
    return components(value).join(QLatin1Char(';'));
}

QString initialsOf(const QString& first, const QString& last)
{
    // Example: first " ann" and last "lee" give "AL". A blank name contributes nothing.
    QString initials;
    if (!first.trimmed().isEmpty())
        initials += first.trimmed().at(0).toUpper();
    if (!last.trimmed().isEmpty())
        initials += last.trimmed().at(0).toUpper();
    return initials;
}

void finish(VCardContact& card, QList<VCardContact>& out)
{
    // The full name falls back to "first last", and the initials are always rebuilt. A card with
    // neither a name nor an address is not kept.
    if (card.fullName.trimmed().isEmpty())
        card.fullName = (card.firstName + QLatin1Char(' ') + card.lastName).trimmed();
    card.initials = initialsOf(card.firstName, card.lastName);
    if (!card.fullName.isEmpty() || !card.emails.isEmpty())
        out.append(card);
}

} // namespace

namespace VCardReader {

QList<VCardContact> Read(const QByteArray& text)
{
    QList<VCardContact> out;
    VCardContact card;
    bool inCard = false;
    for (const QByteArray& line : logicalLines(text)) {
        const qsizetype colon = valueColon(line);
        // Lines without a colon, or that start with one, are skipped.
        if (colon <= 0)
            continue;
        const QList<QByteArray> params = line.left(colon).split(';');
        QByteArray name = params.first().trimmed().toUpper();
        if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
            name = name.mid(dot + 1); // grouped: "item1.EMAIL"
        QByteArray raw = line.mid(colon + 1);
        QByteArray charset;
        bool qp = false;
        // Parameters are compared in uppercase, so the charset name is kept uppercased.
        for (qsizetype p = 1; p < params.size(); ++p) {
            const QByteArray param = params.at(p).trimmed().toUpper();
            if (param == "QUOTED-PRINTABLE" || param == "ENCODING=QUOTED-PRINTABLE")
                qp = true;
            else if (param.startsWith("CHARSET="))
                charset = param.mid(8);
        }
        if (qp)
            raw = decodeQuotedPrintable(raw);
        const QString value = decodeText(raw, charset);

        // A BEGIN starts a fresh card even inside another, so a card without END is dropped.
        if (name == "BEGIN" && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            card = VCardContact();
            inCard = true;
        } else if (name == "END" && inCard) {
            finish(card, out);
            inCard = false;
        } else if (!inCard) {
            continue;
        } else if (name == "FN") {
            card.fullName = unescaped(value).trimmed();
        } else if (name == "N") {
            // N gives the family name first, then the given name. Further components are ignored.
            const QStringList n = components(value);
            card.lastName = n.value(0).trimmed();
            card.firstName = n.value(1).trimmed();
        } else if (name == "EMAIL" && card.emails.size() < MaxAddresses) {
            QString address = unescaped(value).trimmed();
            if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
                address = address.mid(7);
            if (!address.isEmpty() && !card.emails.contains(address, Qt::CaseInsensitive))
                card.emails.append(address);
        }
    }
    return out;
}

QList<VCardContact> ReadSqliteAddressBook(const QString& path)
{
    QList<VCardContact> out;
    sqlite3* db = nullptr;
    // The path is percent-encoded for the URI with "/" kept. immutable=1 tells SQLite the file
    // will not change, so it takes no locks and reads no journal.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro&immutable=1";
    // SQLite can return a handle even when opening fails, so it is closed on this path too.
    // Closing a null handle does nothing.
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    // Prepares the statement, steps every row through the callback and finalizes. A statement that
    // fails to prepare yields no rows.
    const auto rows = [db](const char* sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                each(st);
        }
        sqlite3_finalize(st);
    };
    // Reading as a blob returns the column's raw bytes with their length, whether it holds text or
    // a blob. NULL gives an empty array.
    const auto textOf = [](sqlite3_stmt* st, int column) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(st, column)),
                          sqlite3_column_bytes(st, column));
    };
    QStringList tables;
    rows("SELECT name FROM sqlite_master WHERE type = 'table'",
         [&](sqlite3_stmt* st) { tables.append(QString::fromUtf8(textOf(st, 0))); });
    for (const QString& table : std::as_const(tables)) {
        bool hasVcard = false;
        // Double quotes in a table name are doubled so the name can sit inside a quoted
        // identifier.
        const QByteArray info = "PRAGMA table_info(\"" +
                                QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8() +
                                "\")";
        rows(info.constData(), [&](sqlite3_stmt* st) {
            hasVcard =
                hasVcard ||
                QString::fromUtf8(textOf(st, 1)).compare(QLatin1String("vcard"), Qt::CaseInsensitive) == 0;
        });
        // Any table with a column named vcard, in any letter case, has every row read as vCard
        // text.
        if (hasVcard) {
            const QByteArray sql = "SELECT vcard FROM \"" +
                                   QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8() +
                                   "\"";
            rows(sql.constData(), [&](sqlite3_stmt* st) { out += Read(textOf(st, 0)); });
        }
    }
    if (tables.contains(QLatin1String("properties"))) {
        // Thunderbird: the whole card as "_vCard", or, in older books, one property per row.
        QHash<QByteArray, QHash<QByteArray, QByteArray>> cards;
        QList<QByteArray> order;
        // Rows are grouped by card id. The order list records each id when first seen, so cards
        // come out in table order rather than hash order.
        rows("SELECT card, name, value FROM properties", [&](sqlite3_stmt* st) {
            const QByteArray id = textOf(st, 0);
            if (!cards.contains(id))
                order.append(id);
            cards[id].insert(textOf(st, 1), textOf(st, 2));
        });
        for (const QByteArray& id : std::as_const(order)) {
            const QHash<QByteArray, QByteArray>& p = cards.value(id);
            // A stored whole card takes the place of the separate properties of the same id.
            if (p.contains("_vCard")) {
                out += Read(p.value("_vCard"));
                continue;
            }
            VCardContact card;
            card.fullName = QString::fromUtf8(p.value("DisplayName"));
            card.firstName = QString::fromUtf8(p.value("FirstName"));
            card.lastName = QString::fromUtf8(p.value("LastName"));
            for (const char* key : {"PrimaryEmail", "SecondEmail"}) {
                const QString address = QString::fromUtf8(p.value(key)).trimmed();
                if (!address.isEmpty())
                    card.emails.append(address);
            }
            finish(card, out);
        }
    }
    sqlite3_close(db);
    return out;
}

QStringList FindAddressBooks(const QString& home)
{
    QStringList found;
    const QDir dir(home);
    for (const QString& root :
         {QStringLiteral(".thunderbird"), QStringLiteral("snap/thunderbird/common/.thunderbird"),
          QStringLiteral(".mozilla-thunderbird")}) {
        // Each of three roots under the home folder is searched recursively. A root that does not
        // exist yields nothing.
        QDirIterator it(dir.filePath(root), {QStringLiteral("abook*.sqlite")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found.append(it.next());
    }
    QDirIterator evolution(dir.filePath(QStringLiteral(".local/share/evolution/addressbook")),
                           {QStringLiteral("contacts.db")}, QDir::Files, QDirIterator::Subdirectories);
    while (evolution.hasNext())
        found.append(evolution.next());
    // Sorting gives a stable order whatever order the directories were walked in.
    found.sort();
    return found;
}

} // namespace VCardReader
