#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstddef>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of the local database. Parameters are bound by name (":OWNERID"; the
// colon may be left out); columns are read by index or by name, letter case ignored. Reads of a
// NULL give 0, false, an empty text or an invalid date-time. Every failure raises EDatabaseError.
class SqlStatement
{
public:
    SqlStatement(sqlite3* db, QString sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    const QString& sql() const { return m_sql; }
    sqlite3_stmt* handle() const { return m_stmt; }

    SqlStatement& bind(QStringView name, int value);
    SqlStatement& bind(QStringView name, qint64 value);
    SqlStatement& bind(QStringView name, double value);
    SqlStatement& bind(QStringView name, bool value);
    SqlStatement& bind(QStringView name, const QString& value);
    SqlStatement& bind(QStringView name, const char* value) { return bind(name, QString::fromUtf8(value)); }
    // Date-times and dates are bound as day counts; an invalid one binds NULL.
    SqlStatement& bind(QStringView name, const QDateTime& value);
    SqlStatement& bind(QStringView name, QDate value);
    SqlStatement& bind(QStringView name, std::nullptr_t);
    // Null, integer, double, bool, text, date and date-time values; other kinds bind their text.
    SqlStatement& bind(QStringView name, const QVariant& value);
    SqlStatement& bindAll(const QVariantMap& values);

    // Steps once: true when a row is ready to read, false when the statement has finished.
    bool next();
    // Runs the statement to its end, ignoring any rows; returns the number of rows changed.
    int execute();
    // Back to before the first step, with every parameter unbound.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // -1 when the result has no such column.
    int columnIndex(QStringView name) const;

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double number(int column) const;
    QString text(int column) const;
    bool boolean(int column) const;
    QDateTime dateTime(int column) const;
    QDate date(int column) const;
    QVariant value(int column) const;

    // By column name; a name that the result does not have raises EDatabaseError.
    bool isNull(QStringView column) const { return isNull(requireColumn(column)); }
    qint64 integer(QStringView column) const { return integer(requireColumn(column)); }
    double number(QStringView column) const { return number(requireColumn(column)); }
    QString text(QStringView column) const { return text(requireColumn(column)); }
    bool boolean(QStringView column) const { return boolean(requireColumn(column)); }
    QDateTime dateTime(QStringView column) const { return dateTime(requireColumn(column)); }
    QDate date(QStringView column) const { return date(requireColumn(column)); }
    QVariant value(QStringView column) const { return value(requireColumn(column)); }

private:
    int parameterIndex(QStringView name) const;
    int requireColumn(QStringView name) const;
    void check(int rc) const;
    [[noreturn]] void fail(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    mutable QHash<QString, int> m_columns; // upper-case name -> index, filled on first use
};
