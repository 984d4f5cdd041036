#pragma once

#include "lang/MessageDlgTypes.h"

#include <QList>
#include <optional>

// Answers the next message dialogs in place of a user, so window tests run without a human.
// While an answer is queued, the next question is built but not shown: it takes the answer,
// records what it would have shown, and returns. Progress boxes and the wait popup never
// consume answers. User-interface thread only.
namespace MessageDlgResponder {

struct Answer
{
    MessageResult result = MessageResult::Ok;
    std::optional<bool> checkBox; // the box's final state; nullopt leaves it as the caller set it
};

void push(MessageResult result, std::optional<bool> checkBox = std::nullopt);
bool hasAnswer();
// Removes the first queued answer and records the message it answered.
Answer take(const ShownMessage& shown);

// The messages answered so far, oldest first.
const QList<ShownMessage>& answered();
// Drops queued answers and the record.
void clear();

} // namespace MessageDlgResponder
