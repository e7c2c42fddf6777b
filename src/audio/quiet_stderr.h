// quiet_stderr.h: keeps standard error closed to the sound libraries while they look for a
// device. Without one they print a screenful of their own diagnostics (the sound system's
// configuration, the library's failed backends) that a player cannot act on; the game says
// what matters in one line of its own.
// Depends on: nothing but the standard library (POSIX dup2 in the .cpp).
#pragma once

namespace audio {

// While it lives, whatever anything in the process writes to file descriptor 2 is dropped;
// the old standard error comes back when it goes. Does nothing where it cannot (no /dev/null)
// and in the web build, whose console is the browser's.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace audio
