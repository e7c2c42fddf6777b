// settings_fuzz.cpp: libFuzzer target for the settings reader. No input may crash it or upset
// a sanitizer; settings it reads come back the same through the game's writer and the reader.
// Built by tools/fuzz-kept-files with clang++, outside the CMake build.
// Depends on: app/settings_file_text.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/settings_file_text.h"

namespace {

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "settings_fuzz: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto settings = app::ParseSettings(text);
  if (!settings) return 0;
  const int picture = static_cast<int>(settings->picture);
  if (picture < 0 || picture > 2) Fail("a picture choice that does not exist was read");
  const std::string written = app::SettingsText(*settings);
  const auto again = app::ParseSettings(written);
  if (!again) Fail("the game's own file of settings it read does not read back");
  if (!(*again == *settings)) Fail("settings changed through the writer and the reader");
  if (app::SettingsText(*again) != written) Fail("writing the same settings twice gave other text");
  return 0;
}
