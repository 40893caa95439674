#pragma once
// How the entry object and the game write a caught failure: the message with its stack text,
// then the Lua traceback, as two error lines.
namespace Client {

// Call only inside a catch block: it reads the failure being handled. The frame guard writes the
// traceback line also when it is empty (no Lua state); other callers may leave that line out.
void LogCaughtFailure(bool emptyTraceback = true);

}  // namespace Client
