// log.h: the game's log: plain text lines, no levels or prefixes.
//
// Lines are kept (the most recent kMaxLines of them) so tests can read them, and handed to an
// optional sink as they are written (the window front-end prints them).
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  static constexpr std::size_t kMaxLines = 10000;

  void Write(std::string_view line);
  const std::deque<std::string>& lines() const { return lines_; }
  std::size_t Count(std::string_view line) const;
  std::size_t total() const { return total_; }  // every line ever written, kept or not
  void Clear() { lines_.clear(); }
  void SetSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::deque<std::string> lines_;
  std::size_t total_ = 0;
  std::function<void(const std::string&)> sink_;
};

}  // namespace engine
