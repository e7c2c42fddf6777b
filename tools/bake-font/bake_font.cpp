// bake_font.cpp: the build's glyph baker: bakes a font's printable ASCII into the text atlas's
// distance field and saves it as the small file the game loads at start-up (text_atlas.h), so
// neither the game nor the web page reads the whole font or bakes it while the player waits.
//   ankh-bake-font FONT.ttf OUT.glyphs
// Depends on: render/text_atlas.h (stb_truetype).
#include <cstdio>
#include <string>

#include "render/text_atlas.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ankh-bake-font FONT.ttf OUT.glyphs\n");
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
