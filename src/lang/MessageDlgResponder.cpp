/*
 * Keeps a first-in first-out queue of scripted answers and a record of the messages they answered,
 * both function-local statics shared by every caller in the process. push() adds answers, take()
 * turns one queued answer into one recorded message, and clear() empties both.
 */
#include "lang/MessageDlgResponder.h"

#include "util/Errors.h"

#include <QQueue>

namespace {

QQueue<MessageDlgResponder::Answer>& queued()
{
    static QQueue<MessageDlgResponder::Answer> answers;
    return answers;
}

QList<ShownMessage>& record()
{
    static QList<ShownMessage> shown;
    return shown;
}

} // namespace

namespace MessageDlgResponder {

void push(MessageResult result, std::optional<bool> checkBox)
{
    queued().enqueue({result, checkBox});
}

bool hasAnswer()
{
    return !queued().isEmpty();
}

Answer take(const ShownMessage& shown)
{
    // Nothing is recorded when this throws.
    if (queued().isEmpty())
        throw EPlomoError(QStringLiteral("No queued answer for the message \"%1\"").arg(shown.text));
    record().append(shown);
    return queued().dequeue();
}

const QList<ShownMessage>& answered()
{
    return record();
}

void clear()
{
    queued().clear();
    record().clear();
}

} // namespace MessageDlgResponder
