#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of the program's own error classes: a message meant for people, kept as QString so that
// translated texts survive, and as UTF-8 for what().
class EPlomoError : public std::exception
{
public:
    explicit EPlomoError(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// A rule of the program was broken by what the user asked for; shown as a plain error.
class EBusinessRuleException : public EPlomoError
{
public:
    using EPlomoError::EPlomoError;
};
