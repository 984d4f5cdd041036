#pragma once

// Time-outs of the waits on conditions (QTRY_*_WITH_TIMEOUT, waitFor...), sized for a 2-core
// machine busy with two builds beside the tests. A wait ends as soon as its condition holds, so a
// generous limit costs nothing when all is well; it only decides how long a real fault takes to show.
namespace TestWaits {

// Something the test's own process does from its event loop (a posted event, a timer's turn).
inline constexpr int LocalMs = 10000;
// A request to the service process and its answer, or a step of a window that makes one.
inline constexpr int ServiceMs = 60000;
// Another program started, doing its work and ending (the client, the service's tools, psql).
inline constexpr int ProgramMs = 120000;

} // namespace TestWaits
