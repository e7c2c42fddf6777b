// standard_output.cpp: the end of a command's standard output (standard_output.h).
// Depends on: standard_output.h.
#include "app/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace app {

int FinishStandardOutput(const char* program, int status) {
  errno = 0;
  // A write that failed earlier (more than a buffer's worth, or the flush of a line to a
  // terminal) leaves the stream's error flag set, though the flush itself has nothing left.
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout)) return status;
  if (status != 0) return status;
  std::fprintf(stderr, "%s: cannot write to standard output%s%s\n", program, error ? ": " : "",
               error ? std::strerror(error) : "");
  return 1;
}

}  // namespace app
