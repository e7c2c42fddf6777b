// stream_bytes.h: a tiny builder for hand-made MS-NRBF streams in tests and in the save
// fuzzer's seed corpus (tests/fuzz/make_nrbf_corpus.cpp).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace datatest {

struct Bytes {
  std::vector<std::uint8_t> v;
  Bytes& U8(std::initializer_list<int> bytes) {
    for (int b : bytes) v.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  Bytes& I32(std::int32_t x) {
    const auto u = static_cast<std::uint32_t>(x);
    return U8({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
               static_cast<int>(u >> 24)});
  }
  Bytes& F32(float f) {
    std::int32_t bits;
    std::memcpy(&bits, &f, 4);
    return I32(bits);
  }
  // A length-prefixed string, its length 7 bits a byte, low first.
  Bytes& Str(std::string_view s) {
    auto length = static_cast<std::uint32_t>(s.size());
    do {
      v.push_back(static_cast<std::uint8_t>((length & 0x7f) | (length > 0x7f ? 0x80 : 0)));
      length >>= 7;
    } while (length);
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& Append(const Bytes& other) { return Append(other.v); }
  Bytes& Append(const std::vector<std::uint8_t>& other) {
    v.insert(v.end(), other.begin(), other.end());
    return *this;
  }
};

inline constexpr std::string_view kMemberNames[] = {"isGameStartedFromFirstTime",
                                                    "isGameStartedFromMenu",
                                                    "players",
                                                    "selectedPlayers",
                                                    "coinScore",
                                                    "ankhKey",
                                                    "playerScore",
                                                    "dances",
                                                    "selectedDances"};

inline Bytes Header(std::int32_t root) { return Bytes().U8({0}).I32(root).I32(-1).I32(1).I32(0); }
inline Bytes Library(std::int32_t id, std::string_view name) { return Bytes().U8({12}).I32(id).Str(name); }
// The class record up to its member values: names, then all nine binary types, then all nine
// primitive types, then the library.
inline Bytes ClassHead(std::int32_t id, std::int32_t library) {
  Bytes b;
  b.U8({5}).I32(id).Str("GameDataManager").I32(9);
  for (auto name : kMemberNames) b.Str(name);
  b.U8({0, 0, 7, 0, 0, 0, 0, 7, 0});
  b.U8({1, 1, 1, 8, 8, 8, 11, 1, 8});
  return b.I32(library);
}
inline Bytes BoolArrayRecord(std::int32_t id, std::vector<int> values) {
  Bytes b;
  b.U8({15}).I32(id).I32(static_cast<std::int32_t>(values.size())).U8({1});
  for (int x : values) b.U8({x});
  return b;
}

}  // namespace datatest
