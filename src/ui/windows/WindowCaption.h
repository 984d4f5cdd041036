#pragma once

#include <QString>

// A window title made of pieces (the product title, a window's own words) with exactly one blank
// between them: the product title ends with a blank and translated texts may begin with one, and
// neither may show as a double or trailing blank in a title bar.
QString WindowCaption(const QString& first, const QString& second = QString());
