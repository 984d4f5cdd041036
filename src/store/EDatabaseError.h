#pragma once

#include "util/Errors.h"

// A failure of the local database: it could not be opened, or a statement failed. The message
// names the file or carries the database's own error text.
class EDatabaseError : public EPlomoError
{
public:
    explicit EDatabaseError(QString message, int sqliteCode = 0);

    // The SQLite result code behind the error; 0 when the error did not come from SQLite.
    int sqliteCode() const noexcept { return m_sqliteCode; }

private:
    int m_sqliteCode;
};
