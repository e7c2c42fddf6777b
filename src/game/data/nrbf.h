// nrbf.h: the save file's format: one GameDataManager as a .NET Remoting Binary Format
// (MS-NRBF) stream, written and read by the game itself.
//
// The writer produces, byte for byte, what the .NET runtime's binary formatter writes for this
// class: identifier 1 for the record, 2 for its library, 3 and 4 for the arrays in member
// order (an absent array is an ObjectNull record and takes no identifier). The reader follows
// the format rather than these bytes, so files from other programs load too:
//   - references are resolved by identifier, forwards or backwards; any positive identifiers,
//     any library name, BinaryLibrary records anywhere before their use;
//   - an array may come as its own record (ArraySinglePrimitive or a one-dimensional
//     BinaryArray of booleans) referenced by a member, or inline as the member's value;
//   - any non-zero boolean byte is true;
//   - the header's root identifier must name the class record (or the stream holds a single
//     ObjectNull: a null record); MessageEnd is required; bytes after it are ignored;
//   - a class with another name, other member names, order or types is another class.
// Every length and count is checked against the bytes left before anything is allocated, so
// no input can crash it, hang it or make it allocate much.
// Depends on: game_data_manager.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/game_data_manager.h"

namespace game::nrbf {

inline constexpr std::string_view kLibraryName = "AnkhRunner, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kClassName = "GameDataManager";

// Replaces `out` with the stream for `record` (reusing its storage).
void Write(const GameDataManager& record, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> Write(const GameDataManager& record);

enum class Status {
  Record,       // a GameDataManager
  Null,         // a null root object
  OtherClass,   // a well-formed stream of something else
  Undecodable,  // not a stream this reader accepts
};

struct Decoded {
  Status status = Status::Undecodable;
  std::shared_ptr<GameDataManager> record;  // set for Status::Record
  std::string error;                        // one line, for tools; empty when decoded
};

// `room` is a record the caller has done with, to be filled instead of a new one: used only when
// no one else holds it (nor, for each array, that array), so nobody sees it change. The result
// is the same either way; a store that loads again and again spares itself the allocations.
Decoded Read(const std::uint8_t* data, std::size_t size, std::shared_ptr<GameDataManager> room = nullptr);

}  // namespace game::nrbf
