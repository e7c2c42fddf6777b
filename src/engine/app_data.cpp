#include "engine/app_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace engine
