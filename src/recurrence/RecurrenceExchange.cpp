/*
 * Moves recurrent-task definitions between the local TASKRECURRENCES table and the service.
 * readDefinitions turns each selected row into a multipart form of the DefinitionFields. The two
 * send methods post those forms one row at a time and write the answered RECID, DTSTAMP or
 * MODIFIED back into that row, which takes it out of the next selection. ReceiveRecurrences
 * downloads the service's definitions and merges them into the table in one transaction: for each
 * answered row it runs a prepared update and then a conditional insert. All three methods reach
 * the database, the user id and the posting calls through the shared ExchangeContext.
 */
#include "recurrence/RecurrenceExchange.h"

#include "net/MultipartForm.h"
#include "protocol/AnswerColumns.h"
#include "protocol/DataPacket.h"
#include "protocol/Operations.h"
#include "protocol/PacketColumns.h"
#include "session/ExchangeContext.h"
#include "store/SqlTransaction.h"
#include "store/TADOQueryPool.h"
#include "util/DayCount.h"

namespace {

// The form fields of a definition, in the order the service reads them; dates as request dates.
const char* const DefinitionFields[] = {"INITIATORID",      "PERFORMERID",       "TASKSTATUS",   "TITLE",
                                        "DUETIME",          "MINUTESTOSPEND",    "HOURSTOSPEND", "BODY",
                                        "RESULTCONTROL",    "RESULTACTION",      "RESULTNOTIFY", "FRECUENCY",
                                        "CRITERIA1",        "CRITERIA2",         "CRITERIA3",    "CRITERIA4",
                                        "DATESTART",        "ENDTYPE",           "REPETITIONS",  "ENDDATE",
                                        "RECURRENCYSTRING", "DEPOSITDAYSBEFORE", "NOTIFYEMAIL"};

// Names the three columns stored as day counts. readDefinitions sends these as the service's date
// text; every other column goes as its stored text.
bool isDateField(const QString& name)
{
    return name == QLatin1String("DUETIME") || name == QLatin1String("DATESTART") ||
           name == QLatin1String("ENDDATE");
}

// One row to send. The local key is kept beside the form so that the answer can be written back to
// the row it came from.
struct Definition
{
    qint64 localId = 0;
    MultipartForm form;
};

// Runs one SELECT over the user's rows, with the caller's extra condition spliced in as SQL text,
// in LOCALRECID order, so rows created earlier are posted first. A null date column becomes an
// empty field and is not converted. RECID is put ahead of the fields only when withRecId is set:
// SendChangedRecurrences sets it, and SendNewRecurrences does not because its rows still have
// RECID 0.
QList<Definition> readDefinitions(TADOQueryPool& queries, const QString& where, int ownerId, bool withRecId)
{
    QList<Definition> result;
    PooledQuery select = queries.AcquireQuery(
        QStringLiteral("SELECT * FROM TASKRECURRENCES WHERE OWNERID = :OWNERID AND %1 ORDER BY LOCALRECID")
            .arg(where));
    select->bind(u"OWNERID", ownerId);
    while (select->next()) {
        Definition definition;
        definition.localId = select->integer(u"LOCALRECID");
        if (withRecId)
            definition.form.addField(QStringLiteral("RECID"), select->integer(u"RECID"));
        // Fields are added in DefinitionFields order, after RECID when it is present.
        for (const char* field : DefinitionFields) {
            const QString name = QString::fromLatin1(field);
            const QString value =
                isDateField(name)
                    ? (select->isNull(name)
                           ? QString()
                           : Operations::serverDateText(DayCount::toDateTime(select->number(name))))
                    : select->text(name);
            definition.form.addField(name, value);
        }
        result.append(std::move(definition));
    }
    return result;
}

} // namespace

RecurrenceExchange::RecurrenceExchange(ExchangeContext& context) : m_ctx(context) {}

void RecurrenceExchange::SendNewRecurrences()
{
    // Picks rows the service has not yet accepted (RECID 0) that are not on the refused list for
    // new recurrences. The progress text is shown only when there is at least one such row.
    QList<Definition> definitions =
        readDefinitions(m_ctx.queries,
                        QStringLiteral("RECID = 0 AND ") +
                            RefusedRows::notRefused(RowKind::NewRecurrence, QStringLiteral("LOCALRECID")),
                        m_ctx.me(), false);
    if (definitions.isEmpty())
        return;
    m_ctx.ShowProgress("stMSG_DOWNLOADINGTASKRECURRENCES");
    for (Definition& definition : definitions) {
        // CLIENTREQUESTID is added to each row's form after the shared fields, and it is taken
        // from that row's local key.
        definition.form.addField(QStringLiteral("CLIENTREQUESTID"),
                                 m_ctx.ClientRequestId(definition.localId));
        DataPacket answer;
        // When the post fails, this row is skipped and left untouched, and the loop goes on with
        // the next one.
        if (!m_ctx.PostRow(RowKind::NewRecurrence, definition.localId, "savenewtaskrecurrence", answer,
                           &definition.form))
            continue;
        // Hands the answered RECID and this row's LOCALRECID to DropDownloadedCopy before the
        // update below gives this row that RECID.
        m_ctx.DropDownloadedCopy("TASKRECURRENCES", "RECID", answer.integer(0, u"RECID"), "LOCALRECID",
                                 definition.localId);
        // Once RECID is set, the row no longer matches the RECID = 0 selection, so it is not
        // posted as new again. The stamp is taken from the answer's first row.
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKRECURRENCES SET RECID = :RECID, DTSTAMP = :DTSTAMP WHERE LOCALRECID = :LOCALRECID"));
        update->bind(u"RECID", answer.integer(0, u"RECID")).bind(u"DTSTAMP", answer.text(0, u"DTSTAMP"));
        update->bind(u"LOCALRECID", definition.localId).execute();
    }
}

void RecurrenceExchange::SendChangedRecurrences()
{
    // Picks rows with a local change (MODIFIED 1) that already have a RECID and are not refused as
    // changes. A row with MODIFIED 1 but RECID 0 is not posted here.
    const QList<Definition> definitions =
        readDefinitions(m_ctx.queries,
                        QStringLiteral("MODIFIED = 1 AND RECID <> 0 AND ") +
                            RefusedRows::notRefused(RowKind::RecurrenceChange, QStringLiteral("LOCALRECID")),
                        m_ctx.me(), true);
    for (const Definition& definition : definitions) {
        DataPacket answer;
        if (!m_ctx.PostRow(RowKind::RecurrenceChange, definition.localId, "updatetaskrecurrences", answer,
                           &definition.form))
            continue;
        // Clearing MODIFIED ends the row's pending change, so the next cycle does not post it
        // again.
        PooledQuery update = m_ctx.queries.AcquireQuery(QStringLiteral(
            "UPDATE TASKRECURRENCES SET DTSTAMP = :DTSTAMP, MODIFIED = 0 WHERE LOCALRECID = :LOCALRECID"));
        update->bind(u"DTSTAMP", answer.text(0, u"DTSTAMP"))
            .bind(u"LOCALRECID", definition.localId)
            .execute();
    }
}

void RecurrenceExchange::ReceiveRecurrences()
{
    DataPacket rows;
    // BeginDownload runs before the request. A failed or empty answer returns here, before any
    // transaction is opened.
    m_ctx.BeginDownload();
    if (!m_ctx.PostRows("getnewtaskrecurrences", rows) || rows.isEmpty())
        return;
    m_ctx.ShowProgress("stMSG_DOWNLOADINGRECURRENCES");
    using AnswerColumns::NewRecurrences::columns;
    // col.cell(r, c) gives the value of columns[c] in answer row r, and the binding loop below
    // reads the answer through it.
    const PacketColumns<AnswerColumns::NewRecurrences::Count> col(rows, columns);
    QString names;
    QString parameters;
    QString assignments;
    // Builds three lists from the expected columns: the names, their :parameters, and NAME = :NAME
    // assignments. RECID is left out of the assignments because it is the key the update matches
    // on. Each entry ends in ", " so that the SQL templates can append OWNERID or MODIFIED
    // straight after the list.
    for (const AnswerColumns::Column& column : columns) {
        const QString name = QLatin1String(column.name);
        names += name + QLatin1String(", ");
        parameters += QLatin1Char(':') + name + QLatin1String(", ");
        if (name != QLatin1String("RECID"))
            assignments += name + QLatin1String(" = :") + name + QLatin1String(", ");
    }
    // The wait popup's text was set above, before the transaction: window events run while it is
    // set, and an edit saved then must not be overwritten here. A row with a local change not sent
    // yet (MODIFIED 1) keeps it; the service's version comes with a later download, after the change
    // was sent. Any other row of that RECID is replaced in place, so its LOCALRECID (which an open
    // editor or list holds) stays.
    SqlTransaction transaction(*m_ctx.queries.connection());
    {
        // Refreshes the owner's row for this RECID only when it has no pending local change
        // (MODIFIED null or 0), and it sets MODIFIED back to 0.
        PooledQuery update = m_ctx.queries.AcquireQuery(
            QStringLiteral(
                "UPDATE TASKRECURRENCES SET %1MODIFIED = 0 WHERE OWNERID = :OWNERID AND RECID = :RECID "
                "AND IFNULL(MODIFIED, 0) = 0")
                .arg(assignments));
        // Inserts a row only when no row of this owner and RECID exists at all. Example: RECID 42
        // with a local row at MODIFIED 1 makes the update match nothing, the insert then finds the
        // row and adds nothing, and the local edit stays.
        PooledQuery insert = m_ctx.queries.AcquireQuery(
            QStringLiteral("INSERT INTO TASKRECURRENCES (%1OWNERID, MODIFIED) SELECT %2:OWNERID, 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM TASKRECURRENCES WHERE OWNERID = :OWNERID "
                           "AND RECID = :RECID)")
                .arg(names, parameters));
        // The update runs before the insert for each answered row. reset readies both prepared
        // statements for the next row's values.
        for (int r = 0; r < rows.rowCount(); ++r) {
            for (size_t c = 0; c < columns.size(); ++c) {
                update->bind(QString::fromLatin1(columns[c].name), col.cell(r, c));
                insert->bind(QString::fromLatin1(columns[c].name), col.cell(r, c));
            }
            update->bind(u"OWNERID", m_ctx.me());
            update->execute();
            update->reset();
            insert->bind(u"OWNERID", m_ctx.me());
            insert->execute();
            insert->reset();
        }
    }
    // The inner block ends first, so both pooled statements have been returned before the
    // transaction commits.
    transaction.commit();
}
