#pragma once

#include "support/ServiceClient.h"
#include "support/ServiceProcess.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

// The world the synchronisation benchmarks measure: Ana and Bob, co-workers, and Bob's tasks with
// the two of them, each with its notes.
namespace BenchWorld {

constexpr int NotesPerTask = 2;
inline const QString Password = QStringLiteral("bench-pass-1");
inline const QString Ana = QStringLiteral("ana@bench.plomo");
inline const QString Bob = QStringLiteral("bob@bench.plomo");

inline double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Seeds the tasks on the running service; Bob's user id.
inline qint64 seed(ServiceProcess& service, int tasks)
{
    ServiceClient client(service.baseUrl());
    qint64 ana = 0;
    const QString token = client.login(Ana, Password, &ana);
    qint64 bob = 0;
    client.login(Bob, Password, &bob);
    client.post(QStringLiteral("searchuser"),
                {{QStringLiteral("userid"), QString::number(ana)},
                 {QStringLiteral("email"), Bob},
                 {QStringLiteral("MODIFY"), QStringLiteral("0")},
                 {QStringLiteral("STATUSID"), QStringLiteral("1")}},
                token);
    if (!service.seedTasks({Bob}, tasks, NotesPerTask))
        qFatal("seeding failed");
    return bob;
}

} // namespace BenchWorld
