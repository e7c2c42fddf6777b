// web_page.h: what the game asks of the page around it: the options in the address's query
// string, the canvas's size, the page's clock, a message in place of the game, the sound's
// unlock on a player's gesture.
// Depends on: app/options.h (the browser parts stay in web_page.cpp).
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace web {

// `?seed=S&bot=human&seconds=N` as the command line's --seed S --bot human --seconds N; keys
// the game does not know are an error, as unknown options are natively.
std::vector<std::string> QueryArguments(const std::string& query);
// The address's query string, without the "?".
std::string PageQuery();

// The canvas in device pixels: its size on the page times the device's pixel ratio. Sets the
// canvas's drawing buffer to that size when it differs (first frame, rotation, zoom).
void FitCanvas(int& width, int& height);

// Milliseconds since the page started loading.
double PageMilliseconds();

// Shows `text` over the game (no WebGL 2, a failed start).
void ShowMessage(const std::string& text);
// Tells the page the game drew its first frame (the loading bar goes).
void FirstFrameDrawn();

// Resumes the browser's audio output; only works from inside a touch end, click or key handler.
void ResumeAudio();

}  // namespace web
