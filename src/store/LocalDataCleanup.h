#pragma once

class TADOQueryPool;

// Removal of a user's rows from the local mirror. Each call is one transaction (a savepoint when
// the caller already holds one), so it removes all of its rows or none. Other users' rows, the
// profiles, the catalogues and the error reports are never touched.

// Before a full download: the owner's recurrences, attachments, notes, proposals and tasks, then
// the owner's co-worker relations.
void DeleteLocalData(TADOQueryPool& queries, int ownerId);

// At log-out: the owner's finished tasks (status above 80) without a change waiting to be sent,
// and their notes.
void RemoveClosedTasks(TADOQueryPool& queries, int ownerId);
