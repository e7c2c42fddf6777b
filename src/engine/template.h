// template.h: object templates: factories that build a fresh object tree.
//
// A template's build function fills a new root object with components, configured values and
// children. Because each copy is built anew, references that the build wires between the
// copy's own objects point into that copy. The copy stands at the template's own position and
// rotation, or at the one given to Instantiate.
// Depends on: math.h.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {

class GameObject;

struct Template {
  std::string name;
  Vec3 position{0.0f};
  Quat rotation = Identity();
  std::function<void(GameObject& root)> build;
};
using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(GameObject&)> build, Vec3 position = Vec3(0.0f),
                                Quat rotation = Identity()) {
  return std::make_shared<const Template>(Template{std::move(name), position, rotation, std::move(build)});
}

}  // namespace engine
