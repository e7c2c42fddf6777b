// app_data.cpp: the data and configuration folders and making them (app_data.h).
// Depends on: app_data.h, POSIX (getpwuid, mkdir, stat).
#include "engine/app_data.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

bool Absolute(const char* path) { return path && path[0] == '/'; }

// The XDG variable's folder when it is absolute, else the one under the home.
std::string XdgFolderFrom(const char* xdgHome, const char* underHome, const char* home, const char* userHome) {
  if (Absolute(xdgHome)) return std::string(xdgHome) + "/ankh-runner";
  if (Absolute(home)) return std::string(home) + underHome + "/ankh-runner";
  if (Absolute(userHome)) return std::string(userHome) + underHome + "/ankh-runner";
  return {};
}

std::string XdgFolder(const char* variable, const char* underHome) {
  const char* xdg = std::getenv(variable);
  const char* home = std::getenv("HOME");
  // A service or a cron job may run without HOME; the user's home is still known.
  const passwd* user = Absolute(xdg) || Absolute(home) ? nullptr : ::getpwuid(::getuid());
  return XdgFolderFrom(xdg, underHome, home, user ? user->pw_dir : nullptr);
}

}  // namespace

std::string XdgDataDirectoryFrom(const char* xdgDataHome, const char* home, const char* userHome) {
  return XdgFolderFrom(xdgDataHome, "/.local/share", home, userHome);
}

std::string XdgDataDirectory() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string XdgConfigDirectoryFrom(const char* xdgConfigHome, const char* home, const char* userHome) {
  return XdgFolderFrom(xdgConfigHome, "/.config", home, userHome);
}

std::string XdgConfigDirectory() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

bool EnsureDirectory(const std::string& path) {
  // Each missing level is made private to the player (0700); existing ones are left alone.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string prefix = path.substr(0, at);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) errno = ENOTDIR;  // the caller tells why, from errno
  return S_ISDIR(info.st_mode);
}

}  // namespace engine
