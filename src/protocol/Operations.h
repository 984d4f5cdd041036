#pragma once

#include <QDateTime>
#include <QString>

// Names and wire formats shared by the client and the service.
namespace Operations {

// "/operations/<name>.dbsp", the path of one service operation under the base URL.
QString path(const QString& name);

// The date-time text of request fields: "yyyy/MM/dd hh:mm:ss", the year without padding.
QString serverDateText(const QDateTime& t);
// Reads serverDateText's form back; an invalid QDateTime when the text is not one.
QDateTime parseServerDateText(const QString& text);

} // namespace Operations
