// device_settings.h: the player's choices about the device itself, as plain state: how sharp the
// picture is drawn against how long the battery lasts, whether contacts vibrate and whether a
// crash may shake the picture; what the
// host says the device can do; and the vibrations the game asks for. The settings panel shows
// only what the device can do, the host keeps the choices in its settings file and follows them.
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>

namespace engine {

enum class PictureChoice { Battery, Balanced, Sharp };

struct DeviceSettings {
  PictureChoice picture = PictureChoice::Balanced;
  bool vibration = true;
  bool reduceMotion = false;  // no shake or flash on a crash
  bool operator==(const DeviceSettings&) const = default;
};

// Set by the host at start: a window draws at its own size and does not vibrate; a phone's page
// chooses its pixel ratio and may have a vibration motor.
struct DeviceFeatures {
  bool pictureChoice = false;
  bool vibration = false;
};

// The game's requests for a short buzz; the host plays each new one if the player wants them.
class Haptics {
 public:
  void Pulse(int milliseconds) {
    ++serial_;
    milliseconds_ = milliseconds;
  }
  std::uint64_t serial() const { return serial_; }
  int milliseconds() const { return milliseconds_; }

 private:
  std::uint64_t serial_ = 0;
  int milliseconds_ = 0;
};

// What the picture is to make felt, as the game says it: a fatal contact (the renderer shakes
// its view and flashes, unless motion is reduced; the camera object does not move) and the
// runner's forward speed (the faster, the more the picture shows it).
struct ViewCues {
  void Crash(double unscaledTime) {
    ++crashSerial;
    crashAt = unscaledTime;
  }
  std::uint64_t crashSerial = 0;
  double crashAt = 0.0;
  float runSpeed = 0.0f;  // units a second; 0 when no runner runs
};

}  // namespace engine
