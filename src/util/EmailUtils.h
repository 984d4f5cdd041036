#pragma once

#include <QString>
#include <QStringList>

bool IsValidEmail(const QString& text);
// Normalises a typed list of addresses into *out (lower case, no repeats, in order); returns the
// index of the first invalid address in *out, or -1 when every address is valid.
int ParseEmailList(const QString& text, QStringList* out);
