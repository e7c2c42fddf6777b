// baked_font.cpp: the text atlas's file (text_atlas.h): the font baked at build time, so the
// game neither reads the whole font nor works out its distance field when it starts. A magic
// line, the metrics, each glyph's place, the kerning pairs that are not zero, then the atlas's
// rows, all little-endian as every machine the game runs on is. Each row is kept as its
// difference from the row above: a distance field changes smoothly, and so the differences
// compress to two thirds of what the rows themselves do for the page's download.
// Depends on: text_atlas.h.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "render/text_atlas.h"

namespace render {
namespace {

constexpr char kMagic[8] = {'A', 'N', 'K', 'H', 'G', 'L', 'Y', '1'};

class Writer {
 public:
  template <class T>
  void Put(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
  }
  std::vector<unsigned char> out;
};

class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& in) : in_(in) {}
  template <class T>
  bool Get(T& value) {
    if (in_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Bytes(std::size_t n, std::vector<unsigned char>& out) {
    if (in_.size() - at_ < n) return false;
    out.assign(in_.begin() + static_cast<long>(at_), in_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == in_.size(); }

 private:
  const std::vector<unsigned char>& in_;
  std::size_t at_ = 0;
};

}  // namespace

bool TextAtlas::Save(const std::string& path, std::string& error) const {
  Writer w;
  for (char c : kMagic) w.Put(c);
  w.Put<std::int32_t>(kFirst);
  w.Put<std::int32_t>(kCount);
  w.Put<std::int32_t>(kSize);
  w.Put<std::int32_t>(height_);
  w.Put(ascent_);
  w.Put(descent_);
  w.Put(capHeight_);
  for (const Glyph& g : glyphs_) {
    for (int v : {g.x, g.y, g.w, g.h}) w.Put<std::int32_t>(v);
    for (float v : {g.xoff, g.yoff, g.advance}) w.Put(v);
  }
  std::int32_t pairs = 0;
  for (float k : kerning_) pairs += k != 0.0f;
  w.Put(pairs);
  for (std::size_t i = 0; i < kerning_.size(); ++i)
    if (kerning_[i] != 0.0f) {
      w.Put(static_cast<std::int32_t>(i));
      w.Put(kerning_[i]);
    }
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    w.out.push_back(static_cast<unsigned char>(i < kSize ? pixels_[i] : pixels_[i] - pixels_[i - kSize]));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && std::fwrite(w.out.data(), 1, w.out.size(), file) == w.out.size();
  if (!file || std::fclose(file) != 0 || !written) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool TextAtlas::Read(const std::vector<unsigned char>& file) {
  Reader r(file);
  char magic[sizeof(kMagic)];
  for (char& c : magic)
    if (!r.Get(c)) return false;
  std::int32_t first = 0, count = 0, width = 0, height = 0;
  if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0 || !r.Get(first) || !r.Get(count) || !r.Get(width) ||
      !r.Get(height) || first != kFirst || count != kCount || width != kSize || height < 1 || height > kSize)
    return false;
  float ascent = 0.0f, descent = 0.0f, capHeight = 0.0f;
  if (!r.Get(ascent) || !r.Get(descent) || !r.Get(capHeight)) return false;
  std::vector<Glyph> glyphs(kCount);
  for (Glyph& g : glyphs) {
    std::int32_t box[4];
    for (std::int32_t& v : box)
      if (!r.Get(v)) return false;
    if (!r.Get(g.xoff) || !r.Get(g.yoff) || !r.Get(g.advance)) return false;
    g.x = box[0], g.y = box[1], g.w = box[2], g.h = box[3];
    if (g.w < 0 || g.h < 0 || g.x < 0 || g.y < 0 || g.x + g.w > width || g.y + g.h > height) return false;
  }
  std::vector<float> kerning(static_cast<std::size_t>(kCount) * kCount, 0.0f);
  std::int32_t pairs = 0;
  if (!r.Get(pairs) || pairs < 0 || pairs > kCount * kCount) return false;
  for (std::int32_t i = 0; i < pairs; ++i) {
    std::int32_t at = 0;
    float k = 0.0f;
    if (!r.Get(at) || !r.Get(k) || at < 0 || at >= kCount * kCount) return false;
    kerning[static_cast<std::size_t>(at)] = k;
  }
  std::vector<unsigned char> pixels;
  if (!r.Bytes(static_cast<std::size_t>(width) * height, pixels) || !r.AtEnd()) return false;
  for (std::size_t i = static_cast<std::size_t>(width); i < pixels.size(); ++i)
    pixels[i] = static_cast<unsigned char>(pixels[i] + pixels[i - static_cast<std::size_t>(width)]);
  height_ = height;
  ascent_ = ascent, descent_ = descent, capHeight_ = capHeight;
  glyphs_ = std::move(glyphs);
  kerning_ = std::move(kerning);
  pixels_ = std::move(pixels);
  return true;
}

// Files by stdio: on the page the stream library and its locales were a tenth of game.wasm.
bool TextAtlas::Load(const std::string& path, std::string& error) {
  std::vector<unsigned char> file;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    unsigned char chunk[16384];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;) file.insert(file.end(), chunk, chunk + n);
    std::fclose(in);
  }
  if (file.empty()) {
    error = "cannot read the baked font " + path;
    return false;
  }
  if (file.size() < sizeof(kMagic) || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0 || !Read(file)) {
    error = "the baked font " + path + " is damaged";
    return false;
  }
  return true;
}

}  // namespace render
