// web_page.cpp: the page services of web_page.h.
// Depends on: web_page.h, emscripten (html5, EM_JS), web/pre.js (Module.ankh* functions).
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

namespace web {
namespace {

// clang-format off
EM_JS(char*, ankh_page_query, (), {
  return allocateUTF8(location.search.substring(1));
});
// The slice skips the "#" and ends after `limit` characters, so "#abcdef" with a limit of 3 gives
// "abc". allocateUTF8 puts the text on the C heap, and whoever calls this has to free it.
EM_JS(char*, ankh_page_fragment, (int limit), {
  return allocateUTF8(location.hash.substring(1, 1 + limit));
});
EM_JS(void, ankh_show_notice, (const char* text), {
  if (Module.ankhNotice) Module.ankhNotice(UTF8ToString(text));
});
EM_JS(void, ankh_share_link, (const char* fragment), {
  if (Module.ankhShare) Module.ankhShare(UTF8ToString(fragment));
});
EM_JS(void, ankh_show_message, (const char* text), {
  if (Module.ankhShowMessage) Module.ankhShowMessage(UTF8ToString(text));
});
EM_JS(void, ankh_cannot_play, (), {
  if (Module.ankhCannotPlay) Module.ankhCannotPlay();
});
EM_JS(void, ankh_first_frame, (), {
  if (Module.ankhFirstFrame) Module.ankhFirstFrame();
});
EM_JS(void, ankh_resume_audio, (), {
  if (Module.ankhResumeAudio) Module.ankhResumeAudio();
});
// Each path ends in ankh_atlas_read, with a null pointer and size 0 when there is nothing to give.
// Without the page's hook that call happens before this function returns.
EM_JS(void, ankh_read_atlas, (), {
  if (!Module.ankhReadAtlas) { Module._ankh_atlas_read(0, 0); return; }
  Module.ankhReadAtlas(function (bytes) {
    // A missing buffer, an empty one and a failed allocation all leave 0 here, and so report "none
    // kept".
    var at = bytes && bytes.byteLength ? _malloc(bytes.byteLength) : 0;
    // HEAPU8 is looked up after _malloc, since a heap that grows gets a new view and an older one
    // would be stale.
    if (at) HEAPU8.set(new Uint8Array(bytes), at);
    Module._ankh_atlas_read(at, at ? bytes.byteLength : 0);
  });
});
// slice makes a copy, so the page may hold the pixels after the caller's vector has gone; a view
// into the heap would change with it.
EM_JS(void, ankh_keep_atlas, (const std::uint8_t* bytes, int size), {
  if (Module.ankhKeepAtlas) Module.ankhKeepAtlas(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(double, ankh_page_ms, (), {
  return performance.now();
});
EM_JS(int, ankh_can_vibrate, (), {
  return typeof navigator.vibrate === 'function' ? 1 : 0;
});
EM_JS(void, ankh_vibrate, (int ms), {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(ms);
});
EM_JS(void, ankh_keep_awake, (int on), {
  if (Module.ankhKeepAwake) Module.ankhKeepAwake(!!on);
});
// clang-format on

std::string Decode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      // Both digits are present here: "%41" becomes "A". A "%" too near the end for two digits, as
      // in "50%", takes the last branch and is kept as it stands.
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      // Together with the loop's own step this passes all three characters of the escape.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// There is one slot, so a second ReadKeptAtlas before the first has answered replaces its
// callback.
void (*atlasRead)(std::vector<std::uint8_t>) = nullptr;

}  // namespace

std::vector<std::string> QueryArguments(const std::string& query) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  // The last pair sets `at` to size + 1, which ends the loop; an empty query makes one pass and
  // adds nothing.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    at = end + 1;
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its name or value.
    // "seed=5&bot" gives --seed, 5, --bot.
    arguments.push_back("--" + Decode(pair.substr(0, equals)));
    // A key with nothing after its "=" is passed like a bare key, without an empty argument.
    if (equals != std::string::npos && equals + 1 < pair.size()) arguments.push_back(Decode(pair.substr(equals + 1)));
  }
  return arguments;
}

std::string PageQuery() {
  // The text came from the C heap, so std::free releases it once it is copied into the string.
  std::unique_ptr<char, decltype(&std::free)> text(ankh_page_query(), &std::free);
  return text ? std::string(text.get()) : std::string();
}

std::string PageFragment(std::size_t limit) {
  std::unique_ptr<char, decltype(&std::free)> text(ankh_page_fragment(static_cast<int>(limit)), &std::free);
  // Characters outside ASCII may take more bytes than characters: the bound stays the bound.
  std::string fragment = text ? std::string(text.get()) : std::string();
  // Ten two-byte characters under a limit of 10 arrive as 20 bytes and are cut to 10 here.
  if (fragment.size() > limit) fragment.resize(limit);
  return fragment;
}

void ShowNotice(const std::string& text) { ankh_show_notice(text.c_str()); }

void ShareLink(const std::string& fragment) { ankh_share_link(fragment.c_str()); }

double DeviceRatio() { return emscripten_get_device_pixel_ratio(); }

CanvasSize FitCanvas(double ratio) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  // Rounds to the nearest pixel and never goes below 1, so a canvas with no size on the page still
  // gets a valid buffer.
  const auto pixels = [](double css, double r) { return std::max(1, static_cast<int>(std::lround(css * r))); };
  const double device = DeviceRatio();
  // A canvas 390 CSS pixels wide, on a device ratio of 3 and drawn at 2, gets width 1170 and
  // drawWidth 780.
  CanvasSize size{pixels(cssWidth, device), pixels(cssHeight, device), pixels(cssWidth, ratio),
                  pixels(cssHeight, ratio)};
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size("#canvas", &current[0], &current[1]);
  // Setting a canvas's size clears it even when the numbers are the same, hence the comparison
  // first.
  if (current[0] != size.drawWidth || current[1] != size.drawHeight)
    emscripten_set_canvas_element_size("#canvas", size.drawWidth, size.drawHeight);
  return size;
}

double PageMilliseconds() { return ankh_page_ms(); }

void ShowMessage(const std::string& text) { ankh_show_message(text.c_str()); }

void CannotPlay() { ankh_cannot_play(); }

void FirstFrameDrawn() { ankh_first_frame(); }

void ReadKeptAtlas(void (*done)(std::vector<std::uint8_t> rgba)) {
  // Stored before the request, because the answer may arrive inside the next call.
  atlasRead = done;
  ankh_read_atlas();
}

void KeepAtlas(const std::vector<std::uint8_t>& rgba) { ankh_keep_atlas(rgba.data(), static_cast<int>(rgba.size())); }

void ResumeAudio() { ankh_resume_audio(); }

bool CanVibrate() { return ankh_can_vibrate() != 0; }

void Vibrate(int milliseconds) { ankh_vibrate(milliseconds); }

void KeepAwake(bool on) { ankh_keep_awake(on ? 1 : 0); }

}  // namespace web

// The kept atlas's pixels, copied into the heap by ankh_read_atlas (null: none kept).
extern "C" EMSCRIPTEN_KEEPALIVE void ankh_atlas_read(std::uint8_t* bytes, int size) {
  std::vector<std::uint8_t> kept;
  if (bytes) kept.assign(bytes, bytes + size);
  // The buffer was allocated for this call alone and its pixels are now in `kept`; freeing null
  // does nothing.
  std::free(bytes);
  if (web::atlasRead) web::atlasRead(std::move(kept));
}
