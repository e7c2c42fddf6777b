// make_nrbf_corpus.cpp: writes the save-file fuzzer's seed corpus (tests/fuzz/corpus/nrbf/):
// the game's own saves, the same record laid out the ways other programs may write it, and a
// few broken streams near the reader's limits. Each file is read back before it is written,
// so a seed never means something other than its name says.
// Usage: make_nrbf_corpus DIR
// Depends on: game/data/nrbf.h, tests' game/data/stream_bytes.h.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/nrbf.h"
#include "game/data/stream_bytes.h"

namespace {

using game::nrbf::Status;

using datatest::Bytes;
using datatest::ClassHead;
using datatest::Header;
using datatest::Library;

// Writes the compact array record: the tag 15, the id, the element count and the element type 1
// for booleans, then the elements. That is 10 bytes before the elements, so nine players take 19
// bytes.
Bytes SinglePrimitiveArray(std::int32_t id, const std::vector<bool>& values) {
  Bytes b;
  b.U8({15}).I32(id).I32(static_cast<std::int32_t>(values.size())).U8({1});
  // Each boolean takes a whole byte, not a bit: true, false, true is written as 1, 0, 1.
  for (bool x : values) b.U8({x ? 1 : 0});
  return b;
}
// The same booleans in the format's general array record. It also states the array's shape (0, a
// plain one) and its rank (1) before the length, and gives the element type in two bytes. That is
// 16 bytes before the elements, so nine players take 25 bytes.
Bytes BinaryArray(std::int32_t id, const std::vector<bool>& values) {
  Bytes b;
  b.U8({7}).I32(id).U8({0}).I32(1).I32(static_cast<std::int32_t>(values.size())).U8({0, 1});
  for (bool x : values) b.U8({x ? 1 : 0});
  return b;
}
// Stands where a member's array would, and names the array by id. The array itself may come
// earlier or later in the stream, and nothing here checks that it exists, which the
// dangling-reference seed relies on.
Bytes Reference(std::int32_t id) { return Bytes().U8({9}).I32(id); }
// Closes a stream. It is one byte long, so dropping the last byte of a save is enough to leave the
// stream without its end.
Bytes End() { return Bytes().U8({11}); }

// The member values of `r` with the two array members as given.
Bytes Values(const game::GameDataManager& r, const Bytes& players, const Bytes& dances) {
  // Only the plain values are taken from r. Its own arrays are not read, so a caller must pass
  // arrays, or references to arrays, that hold what the expected save holds.
  Bytes b;
  // The values carry no names or tags of their own, so these calls must keep the order in which
  // the class record declares its members.
  b.U8({r.GetIsGameStartedFromFirstTime() ? 1 : 0, r.GetIsGameStartedFromMenu() ? 1 : 0});
  // The array arguments are spliced in as raw bytes. Each can therefore be a reference, a whole
  // array record, or a library record followed by a reference.
  b.Append(players).I32(r.GetSelectedPlayers()).I32(r.GetCoinScore()).I32(r.GetAnkhKeys());
  b.F32(r.GetPlayerScore()).Append(dances).I32(r.GetSelectedDances());
  return b;
}

// Every record made here has the same plain values and differs only in its arrays. The first-time
// flag is not set and keeps its default.
game::GameDataManager Record(std::vector<bool> players, std::vector<bool> dances) {
  game::GameDataManager r;
  r.SetIsGameStartedFromMenu(true);
  // Each member gets an array object of its own, even when a caller passes equal contents for
  // both.
  r.SetPlayers(std::make_shared<std::vector<bool>>(std::move(players)));
  r.SetSelectedPlayers(3);
  r.SetCoinScore(12345);
  r.SetAnkhKeys(7);
  r.SetPlayerScore(1234.5f);
  r.SetDances(std::make_shared<std::vector<bool>>(std::move(dances)));
  r.SetSelectedDances(3);
  return r;
}

// One file of the corpus and what the reader must make of it. The name is also the file's name,
// without its extension.
struct Seed {
  std::string name;
  std::vector<std::uint8_t> bytes;
  // The reader must return exactly this status. For a seed other than a record it is the whole
  // check, and sameAs stays empty.
  Status status;
  std::vector<std::uint8_t> sameAs;  // for a record: the game's save of the same values
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_nrbf_corpus DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];

  game::GameDataManager firstStart;
  {
    // Nine players with the first two owned, and sixteen dances with none owned. The scores and
    // selections keep their defaults.
    std::vector<bool> players(9, false);
    players[0] = players[1] = true;
    firstStart.SetPlayers(std::make_shared<std::vector<bool>>(players));
    firstStart.SetDances(std::make_shared<std::vector<bool>>(16, false));
  }
  // Neither array is set on this record, only a few plain values.
  game::GameDataManager nullArrays;
  nullArrays.SetIsGameStartedFromMenu(true);
  nullArrays.SetCoinScore(40);
  nullArrays.SetPlayerScore(1.5f);

  // The two arrays differ in length, 9 and 16, and each has its first and last element true.
  // Swapped arrays or a lost last element would therefore change the bytes compared below.
  const std::vector<bool> players = {true, true, false, true, false, false, false, false, true};
  const std::vector<bool> dances = {true,  false, false, true,  false, false, false, false,
                                    false, false, true,  false, false, false, false, true};
  const game::GameDataManager progress = Record(players, dances);
  // The reference save. Seeds that lay the same values out differently are expected to give these
  // bytes once read and written again, and two of the broken seeds are cut from it.
  const std::vector<std::uint8_t> game = game::nrbf::Write(progress);
  // Longer than 127 bytes, so that its length takes two bytes.
  const std::string otherLibrary =
      "SaveEditor.Records.Extended, Version=2.13.4.0, Culture=neutral, "
      "PublicKeyToken=0123456789abcdef, ProcessorArchitecture=MSIL, Channel=Stable";
  // Both members hold equal contents here, as the seed whose two references name one array needs
  // for its expected save.
  const game::GameDataManager shared = Record(players, players);

  // The broken seeds claim far more than they hold. One array states 2,147,483,647 elements and
  // has two. The string length ff ff ff ff 07 is the same number: four bytes give 7 bits each and
  // the last gives 3, 31 bits in all.
  std::vector<Seed> seeds = {
      {"game-first-start", game::nrbf::Write(firstStart), Status::Record, game::nrbf::Write(firstStart)},
      {"game-null-arrays", game::nrbf::Write(nullArrays), Status::Record, game::nrbf::Write(nullArrays)},
      {"game-progress", game, Status::Record, game},
      // Identifiers 7 (record), 3 (library), 11 and 5 (arrays); the dances array comes before
      // the record, and the players reference points forward.
      {"other-ids",
       Bytes()
           .Append(Header(7))
           .Append(Library(3, game::nrbf::kLibraryName))
           .Append(SinglePrimitiveArray(5, dances))
           .Append(ClassHead(7, 3))
           .Append(Values(progress, Reference(11), Reference(5)))
           .Append(SinglePrimitiveArray(11, players))
           .Append(End())
           .v,
       Status::Record, game},
      // Another library, with an unused one before it and one more between two members.
      {"other-library",
       Bytes()
           .Append(Header(1))
           .Append(Library(9, "Unused, Version=0.0.0.0"))
           .Append(Library(2, otherLibrary))
           .Append(ClassHead(1, 2))
           .Append(Values(progress, Reference(3), Bytes().Append(Library(4, "Between")).Append(Reference(5))))
           .Append(SinglePrimitiveArray(3, players))
           .Append(SinglePrimitiveArray(5, dances))
           .Append(End())
           .v,
       Status::Record, game},
      {"binary-arrays",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .Append(ClassHead(1, 2))
           .Append(Values(progress, Reference(3), Reference(4)))
           .Append(BinaryArray(3, players))
           .Append(BinaryArray(4, dances))
           .Append(End())
           .v,
       Status::Record, game},
      {"inline-arrays",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .Append(ClassHead(1, 2))
           .Append(Values(progress, SinglePrimitiveArray(3, players), BinaryArray(4, dances)))
           .Append(End())
           .v,
       Status::Record, game},
      {"shared-array",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .Append(ClassHead(1, 2))
           .Append(Values(shared, Reference(3), Reference(3)))
           .Append(SinglePrimitiveArray(3, players))
           .Append(End())
           .v,
       Status::Record, game::nrbf::Write(shared)},
      {"trailing-bytes", Bytes().Append(game).U8({0xde, 0xad, 0xbe, 0xef}).v, Status::Record, game},
      {"null-root", Bytes().Append(Header(0)).U8({10}).Append(End()).v, Status::Null, {}},
      {"other-class",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, "Settings, Version=1.0.0.0"))
           .U8({5})
           .I32(1)
           .Str("Settings")
           .I32(1)
           .Str("volume")
           .U8({0, 11})
           .I32(2)
           .F32(0.5f)
           .Append(End())
           .v,
       Status::OtherClass,
       {}},
      {"bad-truncated",
       std::vector<std::uint8_t>(game.begin(), game.begin() + game.size() / 2),
       Status::Undecodable,
       {}},
      {"bad-no-message-end", std::vector<std::uint8_t>(game.begin(), game.end() - 1), Status::Undecodable, {}},
      {"bad-huge-array-length",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .Append(ClassHead(1, 2))
           .Append(Values(progress, Reference(3), Reference(4)))
           .U8({15})
           .I32(3)
           .I32(0x7fffffff)
           .U8({1, 1, 0})
           .Append(End())
           .v,
       Status::Undecodable,
       {}},
      {"bad-huge-string-length",
       Bytes().Append(Header(1)).U8({12}).I32(2).U8({0xff, 0xff, 0xff, 0xff, 0x07}).v,
       Status::Undecodable,
       {}},
      {"bad-huge-member-count",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .U8({5})
           .I32(1)
           .Str("GameDataManager")
           .I32(0x7fffffff)
           .Str("isGameStartedFromFirstTime")
           .v,
       Status::Undecodable,
       {}},
      {"bad-dangling-reference",
       Bytes()
           .Append(Header(1))
           .Append(Library(2, game::nrbf::kLibraryName))
           .Append(ClassHead(1, 2))
           .Append(Values(progress, Reference(3), Reference(99)))
           .Append(SinglePrimitiveArray(3, players))
           .Append(End())
           .v,
       Status::Undecodable,
       {}},
  };

  // Failures are counted, not fatal, so one run reports every seed that is wrong.
  int failures = 0;
  for (const Seed& seed : seeds) {
    // The check runs on the bytes in memory before a file is opened, so a seed that fails it
    // leaves an existing file of that name as it was.
    const game::nrbf::Decoded decoded = game::nrbf::Read(seed.bytes.data(), seed.bytes.size());
    bool ok = decoded.status == seed.status;
    // The record is dereferenced only once the status is known to be Record. Comparing saves, not
    // input bytes, lets different layouts of the same values match.
    if (ok && seed.status == Status::Record) ok = game::nrbf::Write(*decoded.record) == seed.sameAs;
    if (!ok) {
      // The brackets are empty when the stream decoded but was meant to be refused, or decoded to
      // other values, because the reader gives error text only when nothing decoded.
      std::fprintf(stderr, "make_nrbf_corpus: %s does not read as intended (%s)\n", seed.name.c_str(),
                   decoded.error.c_str());
      ++failures;
      continue;
    }
    const std::string path = dir + "/" + seed.name + ".nrbf";
    // Binary mode keeps a byte 0x0a from being turned into two on platforms that translate line
    // ends. The folder must already exist, since opening a file does not create it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
    // One test covers opening, writing and flushing: a stream that failed to open ignores the
    // write and still reports failure here. Without the flush, an error on buffered bytes would
    // surface only in the destructor, unseen.
    if (!out.flush()) {
      std::fprintf(stderr, "make_nrbf_corpus: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  // 1 means at least one seed was wrong or could not be written, while the others may still be on
  // disk; 2 is kept for wrong usage.
  return failures ? 1 : 0;
}
