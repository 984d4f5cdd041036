#pragma once

// The moves of a task's state machine as the tests expect them, one row per try of a side:
// "status, side, action -> outcome". The same rows run against the client's rules
// (tests/tasks/tst_taskrules), the task window's buttons (tests/tasks/tst_taskwindowrules) and the
// service's check of a sent status (tests/service/operations/tst_taskmoves), so a move changed in
// one of them and not in the others fails here.
namespace TaskMoveCases {

enum class Side { Performer, Initiator, Oneself };
enum class Act { Open, MoreTime, Complete, Accept, Redefine, Grant, Close, Reject, Kill };

constexpr int Refused = -1; // client: the move is not made (Open: the row is only marked read)
constexpr int NotAsked = 0; // service: a status the service never holds for such a task

struct Case
{
    const char* name;
    int from;
    Side side;
    Act act;
    int client;  // the status the client's rules write, or Refused
    int service; // the HTTP status of the service's answer to the status the move sends
};

constexpr Side P = Side::Performer;
constexpr Side I = Side::Initiator;
constexpr Side Self = Side::Oneself;

// The service judges the status sent against the one it stores: sending the stored status again
// is no move and is taken (200), several moves of one side arrive as one, and a change that
// arrives after the task finished is taken and leaves it finished.
inline constexpr Case Cases[] = {
    {"10 performer opens -> 30", 10, P, Act::Open, 30, 200},
    {"75 performer opens the kill -> 80", 75, P, Act::Open, 80, NotAsked},
    {"10 to oneself opens -> 30", 10, Self, Act::Open, 30, NotAsked},
    {"10 initiator opens -> read only; the service refuses 30", 10, I, Act::Open, Refused, 409},
    {"50 performer opens -> read only; a stale 30 is refused", 50, P, Act::Open, Refused, 409},
    {"60 performer opens -> read only; a stale 30 is refused", 60, P, Act::Open, Refused, 409},

    {"10 performer asks for time -> 40", 10, P, Act::MoreTime, 40, 200},
    {"30 performer asks for time -> 40", 30, P, Act::MoreTime, 40, 200},
    {"60 performer asks for time -> 40", 60, P, Act::MoreTime, 40, 200},
    {"40 performer asks again -> refused; 40 re-sent", 40, P, Act::MoreTime, Refused, 200},
    {"50 performer asks for time after completing -> refused", 50, P, Act::MoreTime, Refused, 409},
    {"30 initiator asks for time -> refused", 30, I, Act::MoreTime, Refused, 403},
    {"30 to oneself asks for time -> refused", 30, Self, Act::MoreTime, Refused, 409},

    {"30 performer completes -> 50", 30, P, Act::Complete, 50, 200},
    {"60 performer completes again -> 50", 60, P, Act::Complete, 50, 200},
    {"30 to oneself completes -> 80", 30, Self, Act::Complete, 80, 200},
    {"10 performer completes unopened -> refused; opened off line, 50", 10, P, Act::Complete, Refused, 200},
    {"40 performer completes while asking for time -> refused", 40, P, Act::Complete, Refused, 409},
    {"30 initiator completes -> refused", 30, I, Act::Complete, Refused, 403},
    {"80 performer's late completion -> refused; stays 80", 80, P, Act::Complete, Refused, 200},

    {"40 initiator accepts the proposal -> 30", 40, I, Act::Accept, 30, 200},
    {"30 initiator accepts with a proposal stored -> refused; 30 re-sent", 30, I, Act::Accept, Refused, 200},
    {"50 initiator accepts -> refused", 50, I, Act::Accept, Refused, 409},
    {"40 performer accepts his own proposal -> refused", 40, P, Act::Accept, Refused, 409},

    {"40 initiator sets the due date -> 60", 40, I, Act::Redefine, 60, 200},
    {"40 performer answers his own proposal -> refused", 40, P, Act::Redefine, Refused, 403},
    {"30 initiator redefines without a request -> refused", 30, I, Act::Redefine, Refused, 409},

    {"30 to oneself grants time -> 30", 30, Self, Act::Grant, 30, 200},
    {"30 initiator grants another's task -> refused; 30 re-sent", 30, I, Act::Grant, Refused, 200},

    {"50 initiator closes -> 80", 50, I, Act::Close, 80, 200},
    {"50 performer closes -> refused", 50, P, Act::Close, Refused, 403},
    {"10 initiator closes unfinished -> refused", 10, I, Act::Close, Refused, 409},
    {"30 initiator closes unfinished -> refused", 30, I, Act::Close, Refused, 409},
    {"40 initiator closes unfinished -> refused", 40, I, Act::Close, Refused, 409},
    {"60 initiator's stale close -> refused", 60, I, Act::Close, Refused, 409},

    {"50 initiator rejects -> 60", 50, I, Act::Reject, 60, 200},
    {"50 to oneself rejects -> refused", 50, Self, Act::Reject, Refused, NotAsked},
    {"30 initiator rejects before completion -> refused", 30, I, Act::Reject, Refused, 409},
    {"80 initiator's late rejection -> refused; stays 80", 80, I, Act::Reject, Refused, 200},

    {"30 initiator kills -> 75", 30, I, Act::Kill, 75, 200},
    {"80 initiator kills a closed task -> 75; stays 80 there", 80, I, Act::Kill, 75, 200},
    {"30 to oneself kills -> 81", 30, Self, Act::Kill, 81, 200},
    {"80 to oneself kills after closing -> 81; stays 80 there", 80, Self, Act::Kill, 81, 200},
    {"30 performer kills -> refused", 30, P, Act::Kill, Refused, 403},
};

// The status a side writes and sends for the action.
constexpr int Sent(int from, Side side, Act act)
{
    switch (act) {
    case Act::Open:
        return from == 75 ? 80 : 30;
    case Act::MoreTime:
        return 40;
    case Act::Complete:
        return side == Side::Oneself ? 80 : 50;
    case Act::Accept:
    case Act::Grant:
        return 30;
    case Act::Redefine:
    case Act::Reject:
        return 60;
    case Act::Close:
        return 80;
    case Act::Kill:
        return side == Side::Oneself ? 81 : 75;
    }
    return from;
}

} // namespace TaskMoveCases
