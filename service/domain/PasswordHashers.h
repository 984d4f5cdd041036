#pragma once

#include <functional>

// The threads that hash passwords. An Argon2id hash takes 19 MiB and tens of milliseconds of a
// core; a storm of sign-ins (good or guessed) would take every core from the cheap requests
// around it. So hashes run here, a few at once, on threads of lower scheduling priority
// (SCHED_BATCH, nice 10): a sign-in waits for its hash, the polls keep their CPU, and on an idle
// machine a hash takes as long as before.
namespace PasswordHashers {

// Half the cores, at least one: a small machine hashes one password at a time.
int defaultCount();
// How many hashes may run at once; takes effect when the first hash is asked for, not later.
void setCount(int count);
// Runs `hash` on a hashing thread and waits for it; an exception it throws is thrown here.
void run(const std::function<void()>& hash);

} // namespace PasswordHashers
