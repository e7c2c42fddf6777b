// interface_words.h: the words and prices the levels' interface shows (engine/ui_words.h): the
// menu's, the shops' and the run's controls, the hints, the panels' titles, the looks' names
// and the shops' prices from the shops' own figures. The hosts hand them to the renderer.
// Depends on: engine/ui_words.h, characters.h, game (the shops' prices).
#pragma once

#include "engine/ui_words.h"

namespace content {

engine::UiWords InterfaceWords();

}  // namespace content
