#include "engine/app_data.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

bool Absolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string XdgDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (Absolute(xdg)) return std::string(xdg) + "/ankh-runner";
  const char* home = std::getenv("HOME");
  if (Absolute(home)) return std::string(home) + "/.local/share/ankh-runner";
  return "ankh-runner";
}

bool EnsureDirectory(const std::string& path) {
  // Each missing level is made private to the player (0700); existing ones are left alone.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string prefix = path.substr(0, at);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace engine
