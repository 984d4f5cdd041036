#pragma once

#include "protocol/DataPacket.h"

#include <QSet>
#include <QString>
#include <functional>

class ExchangeContext;

// The download of a task's child rows (notes, proposals, attachment rows): rows of the service
// are only ever added to the mirror, never changed, so each is inserted once, when the owner's
// table does not hold its service id yet.
class ChildRowDownload
{
public:
    // Posts the download operation; when rows came, shows "Updating Tasks..." and reads the service
    // ids (idColumn, not 0) that the owner's rows of table hold.
    ChildRowDownload(ExchangeContext& context, const char* operation, const QString& table,
                     const QString& idColumn);

    bool isEmpty() const { return m_rows.isEmpty(); }
    const DataPacket& rows() const { return m_rows; }

    // In one transaction, calls insert(r) for every answer row r whose service id (idOf(r)) the
    // mirror does not hold, a repeated one in the answer included only once.
    void InsertNew(const std::function<qint64(int)>& idOf, const std::function<void(int)>& insert);

private:
    ExchangeContext& m_ctx;
    DataPacket m_rows;
    QSet<qint64> m_known;
};
