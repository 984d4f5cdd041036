#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>

// Stateless text helpers shared by the client, the updater and the service.

// The text as a decimal integer; 0 when it is not one (empty, letters, out of range).
int IntOrZero(const QString& text);
// The text as a decimal number in the current locale; 0 when it is not one.
double FloatOrZero(const QString& text);
// Replaces the "name=..." line of the list by "name=value" (appended at the end).
// A null list throws EPlomoError("The list is nil").
void SetListValue(QStringList* list, const QString& name, const QString& value);
QString ReverseText(const QString& text);
// Splits text by a pattern of literals and '*' wildcards; pieces receive what each '*' covered.
// A null list throws EPlomoError("The elements are null").
bool MatchPattern(const QString& text, const QString& pattern, QStringList* pieces);
// MatchPattern into n outputs: output i gets piece i, outputs without a piece are cleared.
bool ScanPattern(const QString& text, const QString& pattern, std::initializer_list<QString*> outputs);
// Two upper-case hexadecimal digits per byte, high nibble first.
QString HexEncode(const QByteArray& bytes);
QByteArray HexDecode(const QString& text);
QString TextToHtml(const QString& text);
QString HtmlToText(const QString& html);
// 'a','b',... ; empty for an empty list.
QString QuotedList(const QStringList& items);
