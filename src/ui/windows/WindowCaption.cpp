/*
 * Both pieces are simplified (trimmed, inner runs collapsed); an empty piece adds no blank.
 */
#include "ui/windows/WindowCaption.h"

QString WindowCaption(const QString& first, const QString& second)
{
    const QString a = first.simplified();
    const QString b = second.simplified();
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + QLatin1Char(' ') + b;
}
