#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class CoworkerRelations;
class DataPacket;
class ServiceRequests;

// One address of an add run.
struct TAddCoworkerItem
{
    QString email;
    bool alreadyCoworker = false;
    qint64 userId = -1; // -1: the address has no account
    QString firstName;  // at most 64
    QString initials;   // at most 5
    QString lastName;   // at most 128
    bool selected = true;
    bool newAccount = false;

    // From a "getuseridlist" answer row.
    static TAddCoworkerItem fromAnswer(const DataPacket& rows, int row);
    // An address alone, with the names an address book gave; initials without dots, or made of
    // the names' first letters when none are given.
    static TAddCoworkerItem forAddress(const QString& email, const QString& firstName = {},
                                       const QString& lastName = {}, const QString& initials = {});
};

// The addresses of one run with their items and the counts of each class.
class TEmailList
{
public:
    QList<TAddCoworkerItem> items;
    int newCount = 0;      // addresses without an account
    int existingCount = 0; // accounts not yet in the network
    int alreadyCount = 0;  // accounts already in the network

    // Items for the parsed addresses: first those of picked contacts (with their names), then
    // the rest in order, all new; then each account the service answered replaces its item.
    void Build(const QStringList& addresses, const QList<TAddCoworkerItem>& picked,
               const DataPacket& accounts);
    bool isEmpty() const { return items.isEmpty(); }
};

// What Execute does for each selected address: add existing accounts, invite new ones (account,
// then the invitation mail). Errors never stop the run; each address gets its log line.
class AddCoworkerRun
{
public:
    struct Hooks
    {
        std::function<void(const QString& email, bool newAccount)> working;
        std::function<void()> advanced;
        // An error to record with the exception manager, when the wizard has one.
        std::function<void(const std::exception& error)> recordError;
    };

    AddCoworkerRun(CoworkerRelations& relations, ServiceRequests& requests, Hooks hooks);

    // The log lines, in list order; the relations are downloaded at the end.
    QStringList Execute(TEmailList& list, const QString& introduction, int languageId);

    static QString Text(const char* key);

private:
    void add(const TAddCoworkerItem& item, QStringList& log);
    void invite(const TAddCoworkerItem& item, const QString& introduction, int languageId, QStringList& log);

    CoworkerRelations& m_relations;
    ServiceRequests& m_requests;
    Hooks m_hooks;
};
