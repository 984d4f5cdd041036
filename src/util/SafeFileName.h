#pragma once

#include <QString>

// A file name that came from elsewhere (another user, the service) made safe to store and to
// write a file under: control characters (NUL included) and the bidirectional overrides and
// isolates U+202A-U+202E, U+2066-U+2069 removed, path separators / and \ replaced by "_", outer
// spaces trimmed; a name left empty or of dots only ("." "..") becomes `fallback`.
QString SafeFileName(const QString& name, const QString& fallback = QStringLiteral("attachment"));
