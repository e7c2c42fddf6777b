// input_script.cpp: applying a script's events to the engine (input_script.h); the files are
// input_script_file.cpp's.
// Depends on: input_script.h, build_info.h (generated: the version and build id), engine (input, objects, the house
// advert service).
#include "app/input_script.h"

#include "build_info.h"
#include "engine/engine.h"
#include "engine/local_ad_service.h"

namespace app {

const char* BuildId() { return ANKH_BUILD_ID; }
const char* Version() { return ANKH_VERSION; }

// Built from the object upwards, each parent put in front, as in "Root/Panel/Button". Siblings of
// one name share one path.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Objects that are inactive or about to be destroyed are passed over, and of several with the same
// path the first in the engine's list wins. Each live object's path is built anew for the
// comparison.
engine::GameObject* FindByPath(const engine::Engine& engine, const std::string& path) {
  for (const auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->IsDestroyPending() && PathOf(*o) == path) return o.get();
  return nullptr;
}

void Apply(engine::Engine& engine, const InputEvent& e) {
  engine::Input& in = engine.input();
  const engine::Vec2 at(e.x, e.y);
  switch (e.kind) {
    case InputEvent::Kind::MouseDown: in.MouseDown(at); break;
    case InputEvent::Kind::MouseMove: in.MouseMove(at); break;
    case InputEvent::Kind::MouseUp: in.MouseUp(at); break;
    case InputEvent::Kind::KeyDown: in.KeyDown(static_cast<engine::Key>(e.key)); break;
    case InputEvent::Kind::KeyUp: in.KeyUp(static_cast<engine::Key>(e.key)); break;
    case InputEvent::Kind::Click:
      // A click whose widget is not there on this frame does nothing. Otherwise the widget gets
      // the whole press in order, with no screen position involved.
      if (engine::GameObject* w = FindByPath(engine, e.widget)) {
        in.QueuePointer(*w, engine::PointerEvent::Down);
        in.QueuePointer(*w, engine::PointerEvent::Up);
        in.QueuePointer(*w, engine::PointerEvent::Click);
      }
      break;
    case InputEvent::Kind::CloseAdvert:
      // Any other advert service makes the cast null, and the event is ignored.
      if (auto* house = dynamic_cast<engine::LocalAdService*>(&engine.ads())) house->Close();
      break;
  }
}

}  // namespace app
