// check_screenshot.cpp: checks a screenshot of one scene by its structure and contrast, not its
// exact colours or places (the look changes under it): the picture is not one colour, label
// areas hold text-like pixels, the ground lies below what is at the top, and a panel changes
// the picture it opens over. Prints every measure with its bound; exits 1 if any fails.
//
//   check_screenshot SCENE IMAGE.png [BASE.png]
//
// BASE is the same moment without the panel (the run under the pause panel, the menu under a
// shop panel), for the scenes that compare.
// Depends on: stb_image (the system's stb package).
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A part of the picture in fractions of its width and height, y down from the top, so one
// table serves landscape and portrait.
struct Box {
  float x0, y0, x1, y1;
};

enum class Kind {
  Varied,       // the whole picture: not one colour, not a flat wash
  Text,         // `box` holds at least `bound` text-like cells
  Differs,      // the mean colours of `box` and `other` lie at least `bound` apart
  ChangedFrom,  // at least `bound` of the pixels in `box` differ from the base picture
};

struct Check {
  const char* scene;
  Kind kind;
  const char* what;
  Box box;
  Box other;
  double bound;
};

// Where things are. Widgets move to the corners in landscape and stay in a top band in
// portrait, so the label areas are whole bands; retune here when the look moves.
constexpr Box kWhole{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Box kTopBand{0.0f, 0.0f, 1.0f, 0.2f};        // score, gold and key labels
constexpr Box kLowerCentre{0.3f, 0.75f, 0.7f, 1.0f};   // the track just ahead of the runner
constexpr Box kTopEdge{0.0f, 0.0f, 1.0f, 0.06f};       // the sky, or what the camera sees farthest
constexpr Box kPanelArea{0.2f, 0.2f, 0.8f, 0.8f};      // where every panel covers the picture
constexpr Box kPanelTitle{0.2f, 0.1f, 0.8f, 0.6f};     // a panel's title and first buttons
constexpr Box kHintBand{0.25f, 0.8f, 0.85f, 0.97f};    // a first run's hint, under the runner
constexpr Box kDancerArea{0.55f, 0.44f, 0.8f, 0.62f};  // the menu's dancer, beside the character

const Check kChecks[] = {
    {"menu", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"menu", Kind::Text, "gold label drawn", kTopBand, {}, 1},
    {"run", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"run", Kind::Text, "score and gold labels drawn", kTopBand, {}, 2},
    {"run", Kind::Differs, "track below the sky", kLowerCentre, kTopEdge, 15},
    {"gameover", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"gameover", Kind::Text, "panel title drawn", kPanelTitle, {}, 1},
    {"pause", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"pause", Kind::ChangedFrom, "pause panel over the run", kPanelArea, {}, 0.5},
    {"characters", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"characters", Kind::ChangedFrom, "selection panel over the menu", kPanelArea, {}, 0.3},
    {"dances", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"dances", Kind::ChangedFrom, "dance panel over the menu", kPanelArea, {}, 0.3},
    {"settings", Kind::ChangedFrom, "settings panel over the menu", kPanelArea, {}, 0.3},
    {"settings", Kind::Text, "sound and music labels drawn", kPanelArea, {}, 2},
    {"advert", Kind::ChangedFrom, "house advert over the whole menu", kWhole, {}, 0.6},
    {"advert", Kind::Text, "advert's title and countdown drawn", kTopBand, {}, 2},
    {"bestruns", Kind::ChangedFrom, "best-runs panel over the menu", kPanelArea, {}, 0.3},
    {"bestruns", Kind::Text, "the runs listed", kPanelTitle, {}, 3},
    {"purchase", Kind::ChangedFrom, "purchase question over the shop", kPanelArea, {}, 0.2},
    {"purchase", Kind::Text, "the question drawn", kPanelArea, {}, 2},
    {"hint", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"hint", Kind::Text, "the hint's words drawn", kHintBand, {}, 2},
    {"hint", Kind::Differs, "track below the sky", kLowerCentre, kTopEdge, 15},
    {"dancer", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"dancer", Kind::ChangedFrom, "the dancer dancing beside the character", kDancerArea, {}, 0.03},
    {"missions", Kind::ChangedFrom, "missions panel over the menu", kPanelArea, {}, 0.3},
    {"missions", Kind::Text, "the missions listed", kPanelTitle, {}, 3},
    {"missiondone", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"missiondone", Kind::Text, "labels and the mission's notice drawn", kTopBand, {}, 3},
    {"magnet", Kind::Varied, "not one colour", kWhole, {}, 0},
    {"magnet", Kind::Text, "labels and the scarab's seconds drawn", kTopBand, {}, 3},
    {"magnet", Kind::Differs, "track below the sky", kLowerCentre, kTopEdge, 15},
    // The flash washes the scene but neither blanks it nor covers the interface.
    {"crash", Kind::Varied, "not one colour under the flash", kWhole, {}, 0},
    {"crash", Kind::Text, "score and gold labels over the flash", kTopBand, {}, 2},
};

// The measures' own constants.
constexpr double kMinSpread = 6.0;      // standard deviation of luminance, out of 255
constexpr std::size_t kMinColours = 6;  // distinct colours at 4 bits a channel
constexpr int kCell = 16;               // text-like cells are this many pixels square
constexpr double kEdge = 24.0;          // a luminance step across 2 pixels that counts as an edge
constexpr int kCellEdges = 6;           // pixels with edges both ways in a text-like cell
constexpr double kCellRange = 50.0;     // luminance range within a text-like cell
constexpr double kChangedPixel = 8.0;   // luminance change that counts a pixel as changed

struct Image {
  int width = 0, height = 0;
  std::vector<double> lum;
  std::vector<unsigned char> rgb;

  bool Load(const char* path) {
    int channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path, &width, &height, &channels, 3),
                                                         stbi_image_free);
    if (!data) return false;
    rgb.assign(data.get(), data.get() + static_cast<std::size_t>(width) * height * 3);
    lum.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < lum.size(); ++i)
      lum[i] = 0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2];
    return true;
  }
  double L(int x, int y) const { return lum[static_cast<std::size_t>(y) * width + x]; }

  struct Span {
    int x0, y0, x1, y1;
  };
  Span Of(const Box& b) const {
    return {static_cast<int>(b.x0 * width), static_cast<int>(b.y0 * height), static_cast<int>(b.x1 * width),
            static_cast<int>(b.y1 * height)};
  }
};

struct Result {
  bool ok;
  std::string measured;
};

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

Result Varied(const Image& im) {
  double sum = 0.0, squares = 0.0;
  for (double l : im.lum) {
    sum += l;
    squares += l * l;
  }
  const double n = static_cast<double>(im.lum.size());
  const double spread = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
  std::set<int> colours;
  for (std::size_t i = 0; i + 2 < im.rgb.size(); i += 3)
    colours.insert((im.rgb[i] >> 4) << 8 | (im.rgb[i + 1] >> 4) << 4 | (im.rgb[i + 2] >> 4));
  const double count = static_cast<double>(colours.size());
  return {spread >= kMinSpread && colours.size() >= kMinColours,
          Format("luminance spread %.1f (at least %.0f), ", spread, kMinSpread) +
              Format("%.0f colours (at least %.0f)", count, static_cast<double>(kMinColours))};
}

// Text-like: small cells with strong edges running both ways (strokes, curves and corners of
// glyphs) and a wide light-dark range. Straight edges of boxes and the track run one way only.
Result Text(const Image& im, const Box& box, double bound) {
  const Image::Span s = im.Of(box);
  int cells = 0, best = 0;
  for (int cy = std::max(s.y0, 1); cy + kCell <= std::min(s.y1, im.height - 1); cy += kCell)
    for (int cx = std::max(s.x0, 1); cx + kCell <= std::min(s.x1, im.width - 1); cx += kCell) {
      int edges = 0;
      double lo = 255.0, hi = 0.0;
      for (int y = cy; y < cy + kCell; ++y)
        for (int x = cx; x < cx + kCell; ++x) {
          const double gx = std::abs(im.L(x + 1, y) - im.L(x - 1, y));
          const double gy = std::abs(im.L(x, y + 1) - im.L(x, y - 1));
          if (gx >= kEdge && gy >= kEdge) ++edges;
          lo = std::min(lo, im.L(x, y));
          hi = std::max(hi, im.L(x, y));
        }
      best = std::max(best, edges);
      if (edges >= kCellEdges && hi - lo >= kCellRange) ++cells;
    }
  return {cells >= bound,
          Format("%.0f text-like cells (at least %.0f); most edge pixels in a cell %.0f", cells, bound, best)};
}

double MeanColourDistance(const Image& im, const Box& a, const Box& b) {
  auto mean = [&](const Box& box, double out[3]) {
    const Image::Span s = im.Of(box);
    double n = 0.0;
    out[0] = out[1] = out[2] = 0.0;
    for (int y = s.y0; y < s.y1; ++y)
      for (int x = s.x0; x < s.x1; ++x) {
        const unsigned char* p = &im.rgb[(static_cast<std::size_t>(y) * im.width + x) * 3];
        for (int c = 0; c < 3; ++c) out[c] += p[c];
        n += 1.0;
      }
    for (int c = 0; c < 3; ++c) out[c] /= std::max(n, 1.0);
  };
  double ma[3], mb[3];
  mean(a, ma);
  mean(b, mb);
  return std::sqrt((ma[0] - mb[0]) * (ma[0] - mb[0]) + (ma[1] - mb[1]) * (ma[1] - mb[1]) +
                   (ma[2] - mb[2]) * (ma[2] - mb[2]));
}

Result ChangedFrom(const Image& im, const Image& base, const Box& box, double bound) {
  if (base.width != im.width || base.height != im.height)
    return {false, Format("the base is %.0fx%.0f", base.width, base.height)};
  const Image::Span s = im.Of(box);
  double changed = 0.0, n = 0.0, total = 0.0;
  for (int y = s.y0; y < s.y1; ++y)
    for (int x = s.x0; x < s.x1; ++x) {
      const double d = std::abs(im.L(x, y) - base.L(x, y));
      changed += d >= kChangedPixel ? 1.0 : 0.0;
      total += d;
      n += 1.0;
    }
  const double share = changed / std::max(n, 1.0);
  return {share >= bound, Format("%.0f%% of the pixels changed (at least %.0f%%), by %.1f on average", 100.0 * share,
                                 100.0 * bound, total / std::max(n, 1.0))};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: check_screenshot SCENE IMAGE.png [BASE.png]\n");
    return 2;
  }
  const std::string scene = argv[1];
  Image image, base;
  if (!image.Load(argv[2])) {
    std::fprintf(stderr, "check_screenshot: cannot read %s\n", argv[2]);
    return 1;
  }
  const bool haveBase = argc > 3 && base.Load(argv[3]);
  int failures = 0, checks = 0;
  for (const Check& check : kChecks) {
    if (scene != check.scene) continue;
    ++checks;
    Result r{false, "the base picture is missing"};
    switch (check.kind) {
      case Kind::Varied: r = Varied(image); break;
      case Kind::Text: r = Text(image, check.box, check.bound); break;
      case Kind::Differs: {
        const double d = MeanColourDistance(image, check.box, check.other);
        r = {d >= check.bound, Format("mean colours %.1f apart (at least %.0f)", d, check.bound)};
        break;
      }
      case Kind::ChangedFrom:
        if (haveBase) r = ChangedFrom(image, base, check.box, check.bound);
        break;
    }
    std::printf("%s %s %dx%d: %s: %s\n", r.ok ? "ok    " : "FAILED", scene.c_str(), image.width, image.height,
                check.what, r.measured.c_str());
    failures += r.ok ? 0 : 1;
  }
  if (checks == 0) {
    std::fprintf(stderr, "check_screenshot: no checks for scene %s\n", scene.c_str());
    return 2;
  }
  return failures == 0 ? 0 : 1;
}
