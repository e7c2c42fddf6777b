// run_starter.cpp: the late show.
// Depends on: run_starter.h.
#include "content/run_starter.h"

namespace content {

void RunStarter::OnStart() {
  for (const engine::Ref<engine::GameObject>& object : showAfterRunner)
    if (engine::GameObject* o = object.get()) o->SetActive(true);
}

}  // namespace content
