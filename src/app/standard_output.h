// standard_output.h: the end of a command's standard output. What a command prints there is
// its result (a summary, figures, a save as JSON, its help), so output that could not all be
// written is a failure, however well the rest went.
// Depends on: nothing but the standard library.
#pragma once

namespace app {

// Flushes standard output. Where it, or anything written before, failed, says so on standard
// error (unless `status` already tells of a failure, which the command has reported) and gives
// 1 for a `status` of 0; otherwise `status` as it was.
int FinishStandardOutput(const char* program, int status);

}  // namespace app
