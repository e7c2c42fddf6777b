#include "engine/diagnostics.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {

void Diagnostic(std::string_view subsystem, std::string_view message) {
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
               static_cast<int>(message.size()), message.data());
}

namespace {

// "game::Swipes" as "Swipes"; a template's arguments keep theirs.
std::string ClassName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::size_t arguments = name.find('<');
  const std::size_t scope = name.rfind("::", arguments);
  if (scope != std::string::npos) name.erase(0, scope + 2);
  return name;
}

}  // namespace

std::string Culprit(const Component& component) {
  std::string path;
  for (const GameObject* o = &component.gameObject(); o; o = o->parent())
    path = path.empty() ? o->name : o->name + "/" + path;
  return ClassName(component) + " on \"" + path + "\"";
}

}  // namespace engine
