/*
 * Prints each message to standard error as one line, tagged with its subsystem.
 */
#include "engine/diagnostics.h"

#include <cstdio>

namespace engine {

void Diagnostic(std::string_view subsystem, std::string_view message) {
  // Explicit lengths are passed because a string_view need not end in a null.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace engine
