#include "engine/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {

void Diagnostic(std::string_view subsystem, std::string_view message) {
  // Explicit lengths are passed because a string_view need not end in a null.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
               static_cast<int>(message.size()), message.data());
}

namespace {

// "game::Swipes" as "Swipes", read straight from the compiler's name for the type ("6Swipes",
// "N4game6SwipesE"; a template's arguments shown as "<...>"). The library's demangler would do
// it too, but it is a large part of the page's code for one line of a report.
std::string ClassName(const Component& component) {
  const char* mangled = typeid(component).name();
  const char* at = mangled + (*mangled == 'N' ? 1 : 0);
  std::string name;
  while (*at >= '0' && *at <= '9') {
    char* end = nullptr;
    const unsigned long length = std::strtoul(at, &end, 10);
    if (std::strlen(end) < length) return mangled;
    name.assign(end, length);
    at = end + length;
  }
  if (name.empty()) return mangled;
  return *at == 'I' ? name + "<...>" : name;
}

}  // namespace

std::string Culprit(const Component& component) {
  std::string path;
  for (const GameObject* o = &component.gameObject(); o; o = o->parent())
    path = path.empty() ? o->name : o->name + "/" + path;
  return ClassName(component) + " on \"" + path + "\"";
}

}  // namespace engine
