// desktop_icon.cpp: ankh-desktop-icon, the build's maker of the desktop file's icons: the
// game's icon (app_icon.h) written as a SIZE x SIZE PNG, which `cmake --install` puts under the
// prefix's icon theme. Run by the build only; not installed.
//   ankh-desktop-icon SIZE OUT.png
// Depends on: app_icon.h, stb_image_write (the render library holds its implementation).
#include <stb_image_write.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_icon.h"

namespace {

constexpr char kUsage[] = "usage: ankh-desktop-icon SIZE OUT.png   (SIZE: 16 to 1024 pixels)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs("Draws the game's icon as a square PNG for the desktop file.\n", stdout);
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::string problem;
  for (int i = 1; i < argc && problem.empty(); ++i)
    if (argv[i][0] == '-') problem = std::string("unknown option ") + argv[i];
  int size = 0;
  const std::string sizeText = argc > 1 ? argv[1] : "";
  const auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (problem.empty() && argc != 3) problem = "give a SIZE and an OUT.png";
  if (problem.empty() &&
      (parsed.ec != std::errc() || parsed.ptr != sizeText.data() + sizeText.size() || size < 16 || size > 1024))
    problem = "SIZE is a number of pixels from 16 to 1024, not " + sizeText;
  if (!problem.empty()) {
    std::fprintf(stderr, "ankh-desktop-icon: %s\n%s", problem.c_str(), kUsage);
    return 2;
  }
  const std::vector<std::uint8_t> rgba = app::PaintAppIcon(size);
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "ankh-desktop-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
