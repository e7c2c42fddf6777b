// panel_switch.h: opens and closes one panel with the click sound, for the menu's panels that
// no game controller opens or closes (the dance shop, its decline and its gold prompt).
// Depends on: engine.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace content {

class PanelSwitch : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  void Open();
  void Close();
};

}  // namespace content
