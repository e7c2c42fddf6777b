// The save file's stream format: exact bytes out, the format's freedoms in, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/data/nrbf.h"
#include "stream_bytes.h"

namespace datatest {
namespace {

using game::BoolArray;
using game::GameDataManager;
namespace nrbf = game::nrbf;

// The numbers differ from one another, so two swapped fields would show. The array sizes matter as
// well: 9 and 16 values make records of 19 and 26 bytes, ten bytes ahead of the values in each,
// and the offsets in the tests below count on that.
GameDataManager Sample() {
  GameDataManager r;
  r.SetIsGameStartedFromMenu(true);
  auto players = game::MakeBoolArray(9);
  (*players)[0] = (*players)[1] = (*players)[5] = true;
  r.SetPlayers(players);
  r.SetSelectedPlayers(5);
  r.SetCoinScore(12345);
  r.SetAnkhKeys(-3);
  r.SetPlayerScore(2.5f);
  auto dances = game::MakeBoolArray(16);
  (*dances)[15] = true;
  r.SetDances(dances);
  r.SetSelectedDances(15);
  return r;
}

nrbf::Decoded ReadBytes(const Bytes& b) { return nrbf::Read(b.v.data(), b.v.size()); }

void ExpectSame(const GameDataManager& a, const GameDataManager& b) {
  EXPECT_EQ(a.GetIsGameStartedFromFirstTime(), b.GetIsGameStartedFromFirstTime());
  EXPECT_EQ(a.GetIsGameStartedFromMenu(), b.GetIsGameStartedFromMenu());
  EXPECT_EQ(a.GetSelectedPlayers(), b.GetSelectedPlayers());
  EXPECT_EQ(a.GetCoinScore(), b.GetCoinScore());
  EXPECT_EQ(a.GetAnkhKeys(), b.GetAnkhKeys());
  // Compared by their bits, since == would call NaN unequal to itself and -0.0 equal to 0.0.
  std::uint32_t x, y;
  const float fa = a.GetPlayerScore(), fb = b.GetPlayerScore();
  std::memcpy(&x, &fa, 4);
  std::memcpy(&y, &fb, 4);
  EXPECT_EQ(x, y);
  EXPECT_EQ(a.GetSelectedDances(), b.GetSelectedDances());
  // Both arrays must be there or neither. ASSERT leaves this function, so a null in b is not
  // dereferenced below, but the calling test goes on.
  ASSERT_EQ(!a.GetPlayers(), !b.GetPlayers());
  if (a.GetPlayers()) {
    EXPECT_EQ(*a.GetPlayers(), *b.GetPlayers());
  }
  ASSERT_EQ(!a.GetDances(), !b.GetDances());
  if (a.GetDances()) {
    EXPECT_EQ(*a.GetDances(), *b.GetDances());
  }
}

TEST(SaveStream, WritesTheExactBytesOfTheRuntimesFormatter) {
  Bytes expected;
  // The root is object 1, the class record carries that identifier and points to library 2. That
  // leaves 3 and 4 for the arrays, numbered in the order in which the members refer to them.
  expected.Append(Header(1)).Append(Library(2, nrbf::kLibraryName)).Append(ClassHead(1, 2));
  expected
      .U8({0, 1})  // the two start flags
      .U8({9})
      .I32(3)  // players: a reference to object 3
      .I32(5)
      .I32(12345)
      .I32(-3)    // selectedPlayers, coinScore, ankhKey
      .F32(2.5f)  // playerScore
      .U8({9})
      .I32(4)    // dances: a reference to object 4
      .I32(15);  // selectedDances
  expected.Append(BoolArrayRecord(3, {1, 1, 0, 0, 0, 1, 0, 0, 0}));
  expected.Append(BoolArrayRecord(4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  expected.U8({11});
  EXPECT_EQ(nrbf::Write(Sample()), expected.v);

  // An absent array is an ObjectNull and takes no identifier: dances becomes object 3.
  GameDataManager noPlayers = Sample();
  noPlayers.SetPlayers(nullptr);
  const std::vector<std::uint8_t> bytes = nrbf::Write(noPlayers);
  Bytes tail;
  tail.U8({0, 1, 10}).I32(5).I32(12345).I32(-3).F32(2.5f).U8({9}).I32(3).I32(15);
  tail.Append(BoolArrayRecord(3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})).U8({11});
  const std::size_t head = Header(1).v.size() + Library(2, nrbf::kLibraryName).v.size() + ClassHead(1, 2).v.size();
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(head), bytes.end()), tail.v);
}

TEST(SaveStream, RoundTripsEveryValueBitForBit) {
  // Values that a conversion or a comparison by value could lose: the sign of zero, a denormal,
  // and NaN, which ExpectSame can only match by its bits.
  const float floats[] = {
      0.0f, -0.0f, 1e-45f, 3.4e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float f : floats) {
    GameDataManager r = Sample();
    r.SetPlayerScore(f);
    r.SetCoinScore(std::numeric_limits<std::int32_t>::min());
    const auto bytes = nrbf::Write(r);
    const nrbf::Decoded d = nrbf::Read(bytes.data(), bytes.size());
    ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
    ExpectSame(*d.record, r);
  }
}

TEST(SaveStream, ReadsOtherWritersLayouts) {
  // Other identifiers, another library name, the dances array before the class record and
  // players referenced forwards, a non-zero "true" byte, and libraries placed elsewhere.
  Bytes other;
  other.Append(Header(7)).Append(BoolArrayRecord(11, {1, 0, 1})).Append(Library(5, "Elsewhere"));
  other.Append(ClassHead(7, 5));
  // In member order: the first flag true as a 2, the second false, players as a reference to
  // object 3, which comes later, the numbers 1, 2, 3 and 0.5, dances as a reference to object 11,
  // which has already been read, and 4 for selectedDances.
  other.U8({2, 0}).U8({9}).I32(3).I32(1).I32(2).I32(3).F32(0.5f).U8({9}).I32(11).I32(4);
  other.Append(BoolArrayRecord(3, {1, 1, 255, 0, 0, 0, 0, 0, 0})).U8({11});
  nrbf::Decoded d = ReadBytes(other);
  ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
  EXPECT_TRUE(d.record->GetIsGameStartedFromFirstTime());
  EXPECT_EQ(*d.record->GetPlayers(), (std::vector<bool>{1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*d.record->GetDances(), (std::vector<bool>{1, 0, 1}));
  EXPECT_EQ(d.record->GetSelectedDances(), 4);

  // Null arrays, an array given inline as a member value (as a one-dimensional BinaryArray).
  Bytes inlined;
  inlined.Append(Header(1)).Append(Library(2, "L")).Append(ClassHead(1, 2));
  inlined.U8({0, 0}).U8({10}).I32(0).I32(0).I32(0).F32(0);
  // Here 9 is the array's own identifier, not a reference record. One dimension of length 2
  // follows, and the elements 1 and 0 come last, in the midst of the class's values; reading then
  // goes on with selectedDances.
  inlined.U8({7}).I32(9).U8({0}).I32(1).I32(2).U8({0, 1}).U8({1, 0});  // BinaryArray of 2
  inlined.I32(0).U8({11});
  d = ReadBytes(inlined);
  ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
  EXPECT_FALSE(d.record->GetPlayers());
  EXPECT_EQ(*d.record->GetDances(), (std::vector<bool>{1, 0}));

  // A stream whose object is null.
  Bytes null;
  // A root of 0, a null and the end of the message. This is valid, so it has a status of its own
  // and does not count as undecodable.
  null.Append(Header(0)).U8({10, 11});
  EXPECT_EQ(ReadBytes(null).status, nrbf::Status::Null);
}

// Streams that start as this game writes them are read by a shorter way; behind another head the
// same values go the general way, and both must give the same record, or fail alike.
TEST(SaveStream, OurOwnLayoutReadsAsAnyOtherLayoutWould) {
  const std::vector<std::uint8_t> good = nrbf::Write(Sample());
  const std::size_t headSize = Header(1).v.size() + Library(2, nrbf::kLibraryName).v.size() + ClassHead(1, 2).v.size();
  const std::vector<std::uint8_t> tail(good.begin() + static_cast<std::ptrdiff_t>(headSize), good.end());
  // Counted back from the end: 1 byte of MessageEnd, 26 of the dances record, 19 of the players
  // record. The whole tail is 78 bytes, so the players record starts at 32.
  const std::size_t arraysAt = tail.size() - 1 - 26 - 19;
  auto changed = [&](std::size_t at, std::vector<std::uint8_t> with) {
    std::vector<std::uint8_t> t = tail;
    for (std::size_t i = 0; i < with.size(); ++i) t[at + i] = with[i];
    return t;
  };
  // Within an array record the identifier is at 1, the length at 5, the element type at 9 and the
  // first value at 10. So arraysAt + 5 turns the length 9 into 0, and the nine values left over
  // are taken for the next record.
  std::vector<std::vector<std::uint8_t>> tails = {
      tail,
      changed(arraysAt + 10, {255}),    // a "true" byte other than 1
      changed(arraysAt + 5, {0}),       // players shorter, dances misread
      changed(arraysAt + 19 + 1, {3}),  // both arrays object 3
      changed(arraysAt + 19 + 9, {8}),  // dances of integers
      changed(tail.size() - 1, {10}),   // no MessageEnd
      changed(arraysAt, {7}),           // a BinaryArray where ours has its own record
  };
  std::vector<std::uint8_t> longer = tail;
  longer.insert(longer.end(), {1, 2, 3});  // bytes after MessageEnd
  tails.push_back(longer);
  // Cuts the tail at each length from 0 to one short of the whole, so both ways must notice the
  // end at the same places.
  for (std::size_t n = 0; n < tail.size(); ++n)
    tails.emplace_back(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(n));

  Bytes otherHead;
  // Only the library's name differs from our own head. The identifiers are the same, so each tail
  // fits behind either head.
  otherHead.Append(Header(1)).Append(Library(2, "Elsewhere")).Append(ClassHead(1, 2));
  for (std::size_t i = 0; i < tails.size(); ++i) {
    std::vector<std::uint8_t> ours(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(headSize));
    ours.insert(ours.end(), tails[i].begin(), tails[i].end());
    Bytes other = otherHead;
    other.v.insert(other.v.end(), tails[i].begin(), tails[i].end());
    const nrbf::Decoded a = nrbf::Read(ours.data(), ours.size());
    const nrbf::Decoded b = ReadBytes(other);
    ASSERT_EQ(a.status, b.status) << "tail " << i << ": " << a.error << " / " << b.error;
    if (a.record) ExpectSame(*a.record, *b.record);
  }
}

// A record handed in as room is filled only when no one else can see it change.
TEST(SaveStream, FillsRoomOnlyWhereNoOneElseHoldsIt) {
  const std::vector<std::uint8_t> bytes = nrbf::Write(Sample());
  const GameDataManager empty;

  auto room = std::make_shared<GameDataManager>(empty);
  room->SetPlayers(game::MakeBoolArray(2));
  // Taken before the move, which leaves room empty. Finding the record at this address afterwards
  // proves that it was filled in place.
  const GameDataManager* const roomAt = room.get();
  nrbf::Decoded d = nrbf::Read(bytes.data(), bytes.size(), std::move(room));
  ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
  EXPECT_EQ(d.record.get(), roomAt);
  ExpectSame(*d.record, Sample());

  // Held elsewhere: the record, or only one of its arrays.
  auto held = std::make_shared<GameDataManager>(empty);
  // A second owner, which must see no change: the reader has to make a new record and leave this
  // one as it was.
  const auto heldCopy = held;
  d = nrbf::Read(bytes.data(), bytes.size(), held);
  ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
  EXPECT_NE(d.record.get(), held.get());
  ExpectSame(*heldCopy, empty);
  ExpectSame(*d.record, Sample());

  auto shared = std::make_shared<GameDataManager>(empty);
  // This handle is the second owner of the array, while the record itself has just one. The array
  // must not be written to: it keeps its two false values, and the decoded record gets another.
  const BoolArray players = game::MakeBoolArray(2);
  shared->SetPlayers(players);
  d = nrbf::Read(bytes.data(), bytes.size(), std::move(shared));
  ASSERT_EQ(d.status, nrbf::Status::Record) << d.error;
  EXPECT_EQ(*players, (std::vector<bool>{false, false}));
  EXPECT_NE(d.record->GetPlayers(), players);
  ExpectSame(*d.record, Sample());
}

TEST(SaveStream, RejectsBadInputWithoutCrashing) {
  const std::vector<std::uint8_t> good = nrbf::Write(Sample());
  auto mutated = [&](std::size_t at, std::vector<std::uint8_t> with) {
    std::vector<std::uint8_t> b = good;
    for (std::size_t i = 0; i < with.size(); ++i) b[at + i] = with[i];
    return b;
  };
  const std::size_t classAt = Header(1).v.size() + Library(2, nrbf::kLibraryName).v.size();
  // From the start of the class record: 1 byte of record type, 4 of identifier, 16 of class name
  // with its length byte, 4 of member count. Hence classAt + 5 is the name's length, + 6 its first
  // letter and + 21 the member count in the cases below. Each member name adds one length byte,
  // which holds for names under 128 bytes.
  const std::size_t typesAt = classAt + 1 + 4 + 16 + 4 + [] {
    std::size_t n = 0;
    for (auto name : kMemberNames) n += 1 + name.size();
    return n;
  }();
  // 18 is the nine types and nine details, 4 the library identifier. The two flags come first
  // among the values, so valuesAt + 2 is the players reference and + 3 the low byte of its
  // identifier.
  const std::size_t valuesAt = typesAt + 18 + 4;
  const std::size_t arraysAt = good.size() - 1 - 26 - 19;

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    nrbf::Status status;
  };
  // OtherClass is for a stream that reads well but describes another class; one that breaks the
  // format is Undecodable. The details begin at typesAt + 9, so 3 further on is that of
  // selectedPlayers, changed from 8 to 9. The huge lengths and counts are 0x7fffffff, low byte
  // first, far more than the bytes that follow.
  std::vector<Case> cases = {
      {"empty", {}, nrbf::Status::Undecodable},
      {"random", {0x4b, 0x9e, 0x01, 0xff, 0x00, 0x13}, nrbf::Status::Undecodable},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 30), nrbf::Status::Undecodable},
      {"no message end", std::vector<std::uint8_t>(good.begin(), good.end() - 1), nrbf::Status::Undecodable},
      {"wrong version", mutated(9, {2}), nrbf::Status::Undecodable},
      {"root names no class", mutated(1, {4}), nrbf::Status::Undecodable},
      // The nine types, then the nine details: written interleaved the stream no longer reads.
      {"types written interleaved", mutated(typesAt, {0, 1, 0, 1, 7, 1, 0, 8, 0, 8, 0, 8, 0, 11, 7, 1, 0, 8}),
       nrbf::Status::Undecodable},
      {"another class name", mutated(classAt + 6, {'X'}), nrbf::Status::OtherClass},
      {"wrong primitive type", mutated(typesAt + 9 + 3, {9}), nrbf::Status::OtherClass},
      {"unknown library", mutated(typesAt + 18, {9}), nrbf::Status::Undecodable},
      {"dangling reference", mutated(valuesAt + 3, {8}), nrbf::Status::Undecodable},
      {"duplicate identifier", mutated(arraysAt + 19 + 1, {3}), nrbf::Status::Undecodable},
      {"negative identifier", mutated(arraysAt + 1, {0xff, 0xff, 0xff, 0xff}), nrbf::Status::Undecodable},
      {"huge array length", mutated(arraysAt + 5, {0xff, 0xff, 0xff, 0x7f}), nrbf::Status::Undecodable},
      {"negative array length", mutated(arraysAt + 5, {0, 0, 0, 0x80}), nrbf::Status::Undecodable},
      {"array of integers", mutated(arraysAt + 9, {8}), nrbf::Status::Undecodable},
      {"string length past the end", mutated(classAt + 5, {0x7f}), nrbf::Status::Undecodable},
      {"six-byte string length", mutated(classAt + 5, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), nrbf::Status::Undecodable},
      {"huge member count", mutated(classAt + 21, {0xff, 0xff, 0xff, 0x7f}), nrbf::Status::Undecodable},
      {"unknown record", mutated(valuesAt + 2, {0x2a}), nrbf::Status::Undecodable},
  };
  for (const Case& c : cases) {
    // For the empty case data() may be null, with a size of 0.
    const nrbf::Decoded d = nrbf::Read(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(d.status, c.status) << c.what << ": " << d.error;
    EXPECT_FALSE(d.record) << c.what;
    EXPECT_FALSE(d.error.empty()) << c.what;
  }
  // Every prefix of a good stream is rejected, never read past its end.
  for (std::size_t n = 0; n < good.size(); ++n) ASSERT_NE(nrbf::Read(good.data(), n).status, nrbf::Status::Record) << n;
}

}  // namespace
}  // namespace datatest
