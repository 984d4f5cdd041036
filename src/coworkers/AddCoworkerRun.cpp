/*
 * Builds the item list of one add-coworker run and carries it out against the service.
 * TEmailList::Build merges the parsed addresses, the contacts the user picked and the service's
 * "getuseridlist" rows into items and class counts. AddCoworkerRun::Execute then walks the
 * selected items, calls CoworkerRelations to add existing accounts or invite new addresses, and
 * reports progress and errors through whichever hooks are set. Each address adds at most one log
 * line, and the relation changes are downloaded once at the end.
 */
#include "coworkers/AddCoworkerRun.h"

#include "coworkers/CoworkerRelations.h"
#include "lang/LanguageTable.h"
#include "protocol/DataPacket.h"
#include "session/ExchangeContext.h"
#include "session/Session.h"
#include "util/Errors.h"

TAddCoworkerItem TAddCoworkerItem::fromAnswer(const DataPacket& rows, int row)
{
    TAddCoworkerItem item;
    item.email = rows.text(row, u"EMAIL");
    // Cut to the sizes the struct promises: 5, 128 and 64 characters.
    item.initials = rows.text(row, u"INITIALS").left(5);
    item.lastName = rows.text(row, u"LASTNAME").left(128);
    item.firstName = rows.text(row, u"FIRSTNAME").left(64);
    // Only the value 1 counts as already being a co-worker.
    item.alreadyCoworker = rows.integer(row, u"ISMYCOWORKER") == 1;
    item.userId = rows.integer(row, u"USERID");
    return item;
}

TAddCoworkerItem TAddCoworkerItem::forAddress(const QString& email, const QString& firstName,
                                              const QString& lastName, const QString& initials)
{
    TAddCoworkerItem item;
    item.email = email;
    item.firstName = firstName.left(64);
    item.lastName = lastName.left(128);
    // Dots are removed first, so "J.D." becomes "JD"; only when nothing remains are initials made,
    // e.g. "anna" and "berg" give "AB".
    QString made = initials;
    made.remove(QLatin1Char('.'));
    if (made.isEmpty()) {
        if (!item.firstName.isEmpty())
            made += item.firstName.at(0).toUpper();
        if (!item.lastName.isEmpty())
            made += item.lastName.at(0).toUpper();
    }
    // Given initials are also cut to 5 characters.
    item.initials = made.left(5);
    return item;
}

void TEmailList::Build(const QStringList& addresses, const QList<TAddCoworkerItem>& picked,
                       const DataPacket& accounts)
{
    items.clear();
    newCount = existingCount = alreadyCount = 0;
    QStringList rest = addresses;
    for (const TAddCoworkerItem& contact : picked) {
        // An exact lookup of the contact's lower-cased address; a hit removes the address from
        // rest, so a second pick of it finds nothing, and the item keeps the list's spelling.
        const qsizetype at = rest.indexOf(contact.email.toLower());
        if (at < 0)
            continue;
        TAddCoworkerItem item = contact;
        item.email = rest.takeAt(at);
        item.newAccount = true;
        items.append(item);
    }
    // Addresses no picked contact matched become bare items in their list order.
    for (const QString& address : std::as_const(rest)) {
        TAddCoworkerItem item = TAddCoworkerItem::forAddress(address);
        item.newAccount = true;
        items.append(item);
    }
    int answered = 0;
    // Each answer row replaces the first item with the same address, ignoring case; the new item
    // takes every field from the row, so the picked names are dropped and newAccount falls back to
    // false.
    for (int r = 0; r < accounts.rowCount(); ++r) {
        const QString email = accounts.text(r, u"EMAIL");
        for (TAddCoworkerItem& item : items) {
            if (item.email.compare(email, Qt::CaseInsensitive) != 0)
                continue;
            item = TAddCoworkerItem::fromAnswer(accounts, r);
            ++(item.alreadyCoworker ? alreadyCount : existingCount);
            ++answered;
            break;
        }
    }
    // With 5 items and 2 matched rows, one of them already a co-worker, the counts are newCount 3,
    // existingCount 1 and alreadyCount 1.
    newCount = int(items.size()) - answered;
}

AddCoworkerRun::AddCoworkerRun(CoworkerRelations& relations, ServiceRequests& requests, Hooks hooks)
    : m_relations(relations), m_requests(requests), m_hooks(std::move(hooks))
{
}

QString AddCoworkerRun::Text(const char* key)
{
    return LanguageTable::text(u"fAddCoworker", QString::fromLatin1(key));
}

QStringList AddCoworkerRun::Execute(TEmailList& list, const QString& introduction, int languageId)
{
    QStringList log;
    for (const TAddCoworkerItem& item : std::as_const(list.items)) {
        // An item with a userId of 0 or more is added; otherwise a new address is invited;
        // unselected items and items that are neither are skipped without a log line.
        if (item.selected && item.userId >= 0)
            add(item, log);
        else if (item.selected && item.newAccount)
            invite(item, introduction, languageId, log);
    }
    // Runs even when no item was selected.
    m_relations.DownloadRelationChanges();
    return log;
}

void AddCoworkerRun::add(const TAddCoworkerItem& item, QStringList& log)
{
    // The working hook gets the address and false for an add; invite passes true.
    if (m_hooks.working)
        m_hooks.working(item.email, false);
    try {
        // Status 1 is Active; refresh is off because Execute downloads once after all items.
        const QString result = m_relations.ChangeRelation(item.email, 1, false, false);
        // "IsCoworker" and an empty result add no log line; "NotExist" is thrown so it takes the
        // error path, log line and recordError hook included.
        if (result == QLatin1String("Ok"))
            log.append(Text("stADDEDASCOWORKER").arg(item.email));
        else if (result == QLatin1String("Banned"))
            log.append(Text("stBANNED_MSG").arg(item.email));
        else if (result == QLatin1String("NotExist"))
            throw EPlomoError(
                QStringLiteral("Internal error! The address %1 does not exist").arg(item.email));
    } catch (const EPlomoError& error) {
        log.append(Text("stERRORADDINGCOWORKER").arg(item.email));
        if (m_hooks.recordError)
            m_hooks.recordError(error);
    }
    // Runs once for each handled item, after success or error alike.
    if (m_hooks.advanced)
        m_hooks.advanced();
}

void AddCoworkerRun::invite(const TAddCoworkerItem& item, const QString& introduction, int languageId,
                            QStringList& log)
{
    if (m_hooks.working)
        m_hooks.working(item.email, true);
    try {
        int code = 0;
        const qint64 id = m_relations.InviteUser(item.email, item.firstName, item.lastName, item.initials,
                                                 languageId, &code);
        // InviteUser returns 0 for an unanswered request or a non-zero service code; that logs an
        // error line but calls no hook.
        if (id <= 0) {
            log.append(Text("stERRORADDINGCOWORKER").arg(item.email));
        } else {
            log.append(Text("stADDEDASCOWORKER").arg(item.email));
            const QString body = m_relations.InvitationBody(m_requests, item.email, introduction);
            // A blank body sends no mail, yet the address still has its "added" line.
            if (!body.trimmed().isEmpty()) {
                const Session& session = m_relations.context().session;
                m_relations.SendRelayMail(
                    session.Profile.email, session.Profile.fullName(), item.email, body,
                    Text("stINVITATIONSUBJECT")
                        .arg(session.Profile.fullName(), session.ProductTitle.trimmed()));
            }
        }
    } catch (const EPlomoError& error) {
        log.append(Text("stERRORADDINGCOWORKER").arg(item.email));
        if (m_hooks.recordError)
            m_hooks.recordError(error);
    }
    if (m_hooks.advanced)
        m_hooks.advanced();
}
