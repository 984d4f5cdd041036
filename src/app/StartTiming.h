#pragma once

// The start's milestones for benchmarks of the real program: with PLOMO_TIMING set in the
// environment, each goes to standard error as "plomo-timing <name> <ms>", the milliseconds of the
// monotonic clock (comparable between processes of one machine). Without it, nothing is written.
namespace StartTiming {

// "signin" (the password sent), "signedin", "lists" (the first synchronisation ended and the
// lists filled), "search" (the word index then complete).
void Mark(const char* name);

} // namespace StartTiming
