// bake_font.cpp: the build's glyph baker: bakes a font's printable ASCII into the text atlas's
// distance field and saves it as the small file the game loads at start-up (text_atlas.h), so
// neither the game nor the web page reads the whole font or bakes it while the player waits.
//   ankh-bake-font FONT.ttf OUT.glyphs
// Depends on: render/text_atlas.h (stb_truetype).
#include <cstdio>
#include <cstring>
#include <string>

#include "render/text_atlas.h"

int main(int argc, char** argv) {
  constexpr char kUsage[] = "usage: ankh-bake-font FONT.ttf OUT.glyphs\n";
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("Bakes a font's printable ASCII into the glyph atlas the game loads.\n%s", kUsage);
    return 0;
  }
  std::string problem = argc != 3 ? "give a FONT.ttf and an OUT.glyphs" : "";
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-') problem = std::string("unknown option ") + argv[i];
  if (!problem.empty()) {
    std::fprintf(stderr, "ankh-bake-font: %s\n%s", problem.c_str(), kUsage);
    return 2;
  }
  render::TextAtlas atlas;
  std::string error;
  if (!atlas.Bake(argv[1], error) || !atlas.Save(argv[2], error)) {
    std::fprintf(stderr, "ankh-bake-font: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
