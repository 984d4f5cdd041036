/*
 * Builds a database error from its message and SQLite result code.
 */
#include "store/EDatabaseError.h"

EDatabaseError::EDatabaseError(QString message, int sqliteCode)
    : EPlomoError(std::move(message)), m_sqliteCode(sqliteCode)
{
}
