/*
 * Keeps form fields as an ordered list of pairs, so duplicate names are kept and keep their order
 * in the encoded body.
 */
#include "net/FormFieldList.h"

#include <QUrl>

void FormFieldList::addText(const QString& nameValue)
{
    // Only the first "=" splits: "a=b=c" gives name "a" and value "b=c". Text without "=" becomes
    // a name with an empty value.
    const qsizetype eq = nameValue.indexOf(QLatin1Char('='));
    if (eq < 0)
        add(nameValue, QString());
    else
        add(nameValue.left(eq), nameValue.mid(eq + 1));
}

QString FormFieldList::value(const QString& name) const
{
    // Linear search; with duplicate names the earliest one added wins.
    for (const auto& field : m_fields) {
        if (field.first == name)
            return field.second;
    }
    return {};
}

QStringList FormFieldList::texts() const
{
    QStringList result;
    result.reserve(m_fields.size());
    for (const auto& field : m_fields)
        result.append(field.first + QLatin1Char('=') + field.second);
    return result;
}

QByteArray FormFieldList::encoded() const
{
    QByteArray body;
    for (const auto& field : m_fields) {
        // Each name and value is encoded on its own, so a name "a b" with value "x&y" is written
        // as a%20b=x%26y.
        if (!body.isEmpty())
            body.append('&');
        body.append(QUrl::toPercentEncoding(field.first));
        body.append('=');
        body.append(QUrl::toPercentEncoding(field.second));
    }
    return body;
}
