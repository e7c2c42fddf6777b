// device_settings.h: the player's choices about the device itself, as plain state: how sharp the
// picture is drawn against how long the battery lasts, and whether contacts vibrate; what the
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

}  // namespace engine
