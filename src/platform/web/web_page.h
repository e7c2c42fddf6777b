// web_page.h: what the game asks of the page around it: the options in the address's query
// string, the canvas's size, the page's clock, a message in place of the game, the sound's
// unlock on a player's gesture, the screen's wake lock and the vibration motor.
// Depends on: app/options.h (the browser parts stay in web_page.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

namespace web {

// `?seed=S&bot=human&seconds=N` as the command line's --seed S --bot human --seconds N; keys
// the game does not know are an error, as unknown options are natively.
std::vector<std::string> QueryArguments(const std::string& query);
// The address's query string, without the "?".
std::string PageQuery();

// The address's fragment, without the "#": at most `limit` characters of it (it is untrusted,
// and may be of any length).
std::string PageFragment(std::size_t limit);

// A short note over the game that leaves it playing, read out by the page's live region.
void ShowNotice(const std::string& text);
// Offers the page's own address with `fragment` as its fragment: copied where the browser
// lets the page, and shown (or "LINK COPIED") as a notice.
void ShareLink(const std::string& fragment);

// The screen's pixels per CSS pixel.
double DeviceRatio();
// The canvas in device pixels (its size on the page times the device's ratio), which the input
// and the interface's layout use whatever the picture's sharpness, and in drawn pixels, at
// `ratio`: the drawing buffer, set to that size when it differs (first frame, rotation, zoom, a
// new ratio) and scaled to the screen by the browser.
struct CanvasSize {
  int width = 1, height = 1;          // device pixels
  int drawWidth = 1, drawHeight = 1;  // the drawing buffer
};
CanvasSize FitCanvas(double ratio);

// Milliseconds since the page started loading.
double PageMilliseconds();

// Shows `text` over the game (a failed start).
void ShowMessage(const std::string& text);
// Tells the player the browser cannot show the game (no WebGL 2), as the page says it.
void CannotPlay();
// Tells the page the game drew its first frame (the loading bar goes).
void FirstFrameDrawn();

// The interface's icon atlas as this build painted it on an earlier visit, kept by the browser
// (web/pre.js): `done` gets its pixels, or nothing where none is kept (or the page has no
// cache storage), perhaps before ReadKeptAtlas returns.
void ReadKeptAtlas(void (*done)(std::vector<std::uint8_t> rgba));
// Hands the page a painted atlas to keep for the next visits (written out in the background).
void KeepAtlas(const std::vector<std::uint8_t>& rgba);

// Resumes the browser's audio output; only works from inside a touch end, click or key handler.
void ResumeAudio();

// Whether the browser has a vibration motor to ask for, and a buzz of `milliseconds`.
bool CanVibrate();
void Vibrate(int milliseconds);
// Holds the screen awake (a run goes on) or lets it sleep; the page takes the lock again when
// it is shown after being hidden, which drops it. Nothing where the browser has no wake lock.
void KeepAwake(bool on);

}  // namespace web
