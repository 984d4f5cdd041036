#pragma once

#include <QString>
#include <QStringList>

// The updater's side of the running client's single-instance channel (a local socket named by the
// desktop user and the settings root): it asks the client to close and says who is asking. The
// message layout is the client's: a QDataStream (Qt 6.4) QStringList after its quint32 size.
namespace ClientLink {

QString serverName();
// True while a client answers on its channel.
bool isRunning();
// False when no client answered on the channel.
bool send(const QStringList& message, int timeoutMs = 3000);
// Asks the running client to close, then waits until its channel is gone (at most timeoutMs).
// False when no client was running.
bool closeClient(int timeoutMs = 10000);

} // namespace ClientLink
