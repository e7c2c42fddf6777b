/*
 * Keeps a bounded queue of lines, dropping the oldest when full, and passes each stored line to
 * the sink.
 */
#include "engine/log.h"

#include <algorithm>

namespace engine {

void Log::Write(std::string_view line) {
  if (lines_.size() == kMaxLines) lines_.pop_front();
  lines_.emplace_back(line);
  ++total_;
  if (sink_) sink_(lines_.back());
}

std::size_t Log::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
