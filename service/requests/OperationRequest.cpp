/*
 * Stores request fields and files under upper-cased names and reads them back as text, bounded
 * integers or service date-times. Each require reader builds on requireText, so a missing field
 * and a malformed one both end in a 400 EOperationError naming the field as the caller spelled it.
 */
#include "requests/OperationRequest.h"

#include "protocol/Operations.h"
#include "requests/OperationError.h"

void OperationRequest::addField(const QString& name, const QString& value)
{
    // A later field with the same name in any letter case replaces the earlier value.
    m_fields.insert(name.toUpper(), value);
}

void OperationRequest::addFile(const QString& name, File file)
{
    m_files.insert(name.toUpper(), std::move(file));
}

bool OperationRequest::has(const QString& name) const
{
    return m_fields.contains(name.toUpper());
}

const OperationRequest::File* OperationRequest::file(const QString& name) const
{
    const auto it = m_files.constFind(name.toUpper());
    return it == m_files.constEnd() ? nullptr : &it.value();
}

QString OperationRequest::text(const QString& name) const
{
    return m_fields.value(name.toUpper());
}

QString OperationRequest::requireText(const QString& name) const
{
    const auto it = m_fields.constFind(name.toUpper());
    if (it == m_fields.constEnd())
        throw EOperationError::badRequest(QStringLiteral("Missing field %1").arg(name));
    return it.value();
}

qint64 OperationRequest::requireInt(const QString& name, qint64 low, qint64 high) const
{
    bool ok = false;
    // Surrounding spaces are trimmed first: with the default bounds " 42 " gives 42, while "4x" or
    // 3000000000 throws.
    const qint64 value = requireText(name).trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high)
        throw EOperationError::badRequest(QStringLiteral("Field %1 is not a valid number").arg(name));
    return value;
}

qint64 OperationRequest::optionalInt(const QString& name, qint64 fallback, qint64 low, qint64 high) const
{
    // A field that is present but empty still goes through requireInt and throws; it does not give
    // the fallback.
    return has(name) ? requireInt(name, low, high) : fallback;
}

QDateTime OperationRequest::requireDateTime(const QString& name) const
{
    const QDateTime value = Operations::parseServerDateText(requireText(name));
    if (!value.isValid())
        throw EOperationError::badRequest(QStringLiteral("Field %1 is not a date-time").arg(name));
    return value;
}
