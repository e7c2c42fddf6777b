// ui_words.h: what the interface says, as the levels word it, handed to the picture: each
// control's label by its sprite's name, a first run's hint's second line, the title of a panel
// that has no title label of its own, each look's name as the shops show it, and the shops'
// prices. Sprites of one kind share an entry, named with a * for the part that varies ("Yes *
// Button" for every purchase's yes; "*Sound*" for whatever holds the word). The content fills it
// (content/interface_words.h); the renderer draws every word and price it shows from it.
// Depends on: nothing but the standard library.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct UiWords {
  using Table = std::map<std::string, std::string, std::less<>>;
  Table labels;                                        // by sprite name
  Table captions;                                      // a small second line under a label, by sprite name
  Table titles;                                        // by panel name
  Table lookNames;                                     // by look: "BoyRedCrown" as the shops name it
  std::map<std::string, int, std::less<>> lookPrices;  // a look's price in gold, by look
  int dancePrice = 0;                                  // gold, the same for every dance
};

// The entry for `key`, or "" where the table has none.
inline std::string Said(const UiWords::Table& table, std::string_view key) {
  const auto found = table.find(key);
  return found != table.end() ? found->second : std::string();
}

}  // namespace engine
