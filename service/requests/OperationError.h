#pragma once

#include "util/Errors.h"

// An operation refused: the HTTP status and a short text for the answer body. Nothing the
// operation wrote is kept (its transaction is rolled back).
class EOperationError : public EPlomoError
{
public:
    EOperationError(int status, QString message) : EPlomoError(std::move(message)), m_status(status) {}
    int status() const { return m_status; }

    static EOperationError badRequest(QString text) { return {400, std::move(text)}; }
    static EOperationError unauthorized() { return {401, QStringLiteral("Sign in first")}; }
    static EOperationError forbidden(QString text = QStringLiteral("Not yours"))
    {
        return {403, std::move(text)};
    }
    // The request is well formed but does not fit the current state of what it changes.
    static EOperationError conflict(QString text) { return {409, std::move(text)}; }
    // Not heard now: the answer says in "Retry-After" how many seconds to wait.
    static EOperationError tooManyRequests(QString text, qint64 retryAfterSeconds)
    {
        EOperationError error(429, std::move(text));
        error.m_retryAfterSeconds = retryAfterSeconds;
        return error;
    }
    // Seconds for "Retry-After"; 0 for none.
    qint64 retryAfterSeconds() const { return m_retryAfterSeconds; }

private:
    int m_status;
    qint64 m_retryAfterSeconds = 0;
};
