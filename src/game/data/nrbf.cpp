/*
 * Converts a GameDataManager to and from a stream in the .NET binary serialization format. Write
 * copies a constant head and then puts the values and the two arrays after it through a Cursor,
 * into a buffer sized beforehand. Read runs a Parser over an Input: a stream with that same head
 * and array layout takes a short path, and other layouts go record by record through ReadTopLevel
 * until MessageEnd. Array members are first noted as identifiers, because their arrays may come
 * later, and Finish ties them together. The first failure sticks in the Input, stops further
 * checked reads and becomes the returned status and reason.
 */
#include "game/data/nrbf.h"

#include <cstring>
#include <map>
#include <optional>
#include <utility>

namespace game::nrbf {
namespace {

// The values are the type bytes of the stream itself, so they cannot be renumbered. A record type
// not listed here ends the parse with a failure in ReadTopLevel or ReadArrayMember.
enum RecordType : std::uint8_t {
  kHeader = 0,
  kClassWithMembersAndTypes = 5,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kArraySinglePrimitive = 15,
};
enum BinaryType : std::uint8_t {
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7
};
enum PrimitiveType : std::uint8_t { kBoolean = 1, kInt32 = 8, kSingle = 11 };

constexpr int kMemberCount = static_cast<int>(GameDataManager::kMemberCount);
constexpr const auto& kMemberNames = GameDataManager::kMemberNames;
// Both tables run parallel to kMemberNames and serve twice: Head writes them out and ReadClass
// compares a stream's class with them. Index 6, playerScore, is kPrimitive here and kSingle below.
// A change of order must be made in Write and ReadValues too.
constexpr std::uint8_t kBinaryTypes[kMemberCount] = {kPrimitive, kPrimitive, kPrimitiveArray, kPrimitive, kPrimitive,
                                                     kPrimitive, kPrimitive, kPrimitiveArray, kPrimitive};
constexpr std::uint8_t kPrimitiveTypes[kMemberCount] = {kBoolean, kBoolean, kBoolean, kInt32, kInt32,
                                                        kInt32,   kSingle,  kBoolean, kInt32};
// The record takes object identifier 1 and the library 2, which is why Write numbers the arrays
// from 3.
constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;

// --- writing -------------------------------------------------------------------------------

void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
  // Shifting an unsigned copy puts the low byte first whatever the machine's own byte order, and
  // keeps negative values well defined: -1 becomes four 0xFF bytes.
  const auto u = static_cast<std::uint32_t>(v);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
  out.insert(out.end(), bytes, bytes + 4);
}

void PutString(std::vector<std::uint8_t>& out, std::string_view s) {
  auto length = static_cast<std::uint32_t>(s.size());
  // A length of 300 gives 0xAC (its low 7 bits, 0x2C, with the high bit set) and then 0x02. The
  // test comes last so that an empty string still writes its one zero byte.
  do {  // 7 bits at a time, low first, high bit set while more follow
    std::uint8_t b = length & 0x7Fu;
    length >>= 7;
    if (length) b |= 0x80u;
    out.push_back(b);
  } while (length);
  out.insert(out.end(), s.begin(), s.end());
}

// Everything before the member values never changes: built once.
const std::vector<std::uint8_t>& Head() {
  static const std::vector<std::uint8_t> head = [] {
    std::vector<std::uint8_t> h;
    h.reserve(512);
    h.push_back(kHeader);
    // Root identifier, header identifier, then major version 1 and minor version 0: the order in
    // which ReadHeader takes them.
    PutI32(h, kRecordId);
    PutI32(h, -1);
    PutI32(h, 1);
    PutI32(h, 0);
    h.push_back(kBinaryLibrary);
    PutI32(h, kLibraryId);
    PutString(h, kLibraryName);
    h.push_back(kClassWithMembersAndTypes);
    PutI32(h, kRecordId);
    PutString(h, kClassName);
    PutI32(h, kMemberCount);
    for (std::string_view name : kMemberNames) PutString(h, name);
    h.insert(h.end(), kBinaryTypes, kBinaryTypes + kMemberCount);        // all binary types first,
    h.insert(h.end(), kPrimitiveTypes, kPrimitiveTypes + kMemberCount);  // then their details
    PutI32(h, kLibraryId);
    return h;
  }();
  return head;
}

// --- reading -------------------------------------------------------------------------------

struct Failure {
  Status status;
  std::string why;
};

// A cursor over borrowed bytes. Once failure is set, U8, I32, F32 and String return zero or empty
// and move nothing, so a caller may read several fields in a row and check once. Take is the
// exception: it checks nothing.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}
  std::size_t left() const { return left_; }

  std::optional<Failure> failure;

  std::uint8_t U8() {
    if (!Need(1)) return 0;
    --left_;
    return *p_++;
  }
  std::int32_t I32() {
    if (!Need(4)) return 0;
    const std::uint32_t u = static_cast<std::uint32_t>(p_[0]) | (static_cast<std::uint32_t>(p_[1]) << 8) |
                            (static_cast<std::uint32_t>(p_[2]) << 16) | (static_cast<std::uint32_t>(p_[3]) << 24);
    p_ += 4;
    left_ -= 4;
    return static_cast<std::int32_t>(u);
  }
  float F32() {
    const auto bits = static_cast<std::uint32_t>(I32());
    float f;
    // The bits are copied rather than the pointer cast, which the aliasing rules forbid.
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // A view into the input, which outlives the parse: names are only compared.
  std::string_view String() {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      if (i == 5) return Fail("a string length takes more than 5 bytes"), std::string_view();
      const std::uint8_t b = U8();
      // At the end of the input U8 returns 0, which would otherwise pass for the last byte of the
      // length.
      if (failure) return {};
      // Four bytes have supplied 28 bits, so the fifth may add 3 more for a 31-bit length.
      // Anything above 0x07 is too large, a set continuation bit included.
      if (i == 4 && b > 0x07) return Fail("a string length is too large"), std::string_view();
      length |= static_cast<std::uint32_t>(b & 0x7Fu) << (7 * i);
      if (!(b & 0x80u)) break;
    }
    if (!Need(length)) return {};
    const std::string_view s(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    left_ -= length;
    return s;
  }
  const std::uint8_t* at() const { return p_; }
  // The next `size` bytes, passed over; the caller has made sure they are there.
  const std::uint8_t* Take(std::size_t size) {
    const std::uint8_t* at = p_;
    p_ += size;
    left_ -= size;
    return at;
  }
  // Passes over the next bytes when they are exactly these; false, and nothing read, otherwise.
  bool Skip(const std::uint8_t* bytes, std::size_t size) {
    // The size is compared before memcmp runs, so a short input is never read past its end.
    if (failure || size > left_ || std::memcmp(p_, bytes, size) != 0) return false;
    p_ += size;
    left_ -= size;
    return true;
  }
  // A count or length that must be >= 0 and need at least `unit` bytes each.
  std::int32_t Count(std::size_t unit, const char* what) {
    const std::int32_t n = I32();
    if (failure) return 0;
    if (n < 0) return Fail(std::string("negative ") + what), 0;
    // This bounds what a caller then reserves by the bytes really present: 1000 members at 2 bytes
    // each need 2000 bytes left.
    if (static_cast<std::size_t>(n) * unit > left_) return Fail(std::string(what) + " runs past the end"), 0;
    return n;
  }
  void Fail(std::string why, Status status = Status::Undecodable) {
    // The first reason is kept, since later ones may merely follow from it.
    if (!failure) failure = Failure{status, std::move(why)};
  }

 private:
  bool Need(std::size_t n) {
    if (failure) return false;
    // The bytes left are compared instead of advancing the pointer first, so a huge length cannot
    // carry it out of the buffer.
    if (n > left_) {
      Fail("the stream ends early");
      return false;
    }
    return true;
  }
  const std::uint8_t* p_;
  std::size_t left_;
};

// A name taken from the file, fit for a one-line message: control characters replaced, and
// no longer than a line.
std::string Printable(std::string_view name) {
  // A name of 70 bytes comes out as its first 60 and three dots. The cast matters where char is
  // signed: bytes from 0x80 up would count as below 0x20 and turn into question marks.
  std::string out;
  for (char c : name.substr(0, 60)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (name.size() > 60) out += "...";
  return out;
}

// Values by object identifier. A record has a handful, kept inline without allocating; a
// stream of thousands (only a made-up file holds one) goes on in a tree, so no input makes
// finding one slow.
template <typename Value>
class IdMap {
 public:
  const Value* Find(std::int32_t id) const {
    for (std::size_t i = 0; i < used_; ++i)
      if (inline_[i].first == id) return &inline_[i].second;
    const auto it = tree_.find(id);
    return it == tree_.end() ? nullptr : &it->second;
  }
  // False when the identifier is there already.
  bool Insert(std::int32_t id, Value value) {
    if (Find(id)) return false;
    // Nothing is ever removed, so the tree gets its first entry with the ninth identifier. That is
    // why empty() need look only at used_.
    if (used_ < kInline) inline_[used_++] = {id, std::move(value)};
    else tree_.emplace(id, std::move(value));
    return true;
  }
  bool empty() const { return used_ == 0; }

 private:
  static constexpr std::size_t kInline = 8;
  std::pair<std::int32_t, Value> inline_[kInline]{};
  std::size_t used_ = 0;
  std::map<std::int32_t, Value> tree_;
};

// What a member's place in the class said about its array. Reference names an array record that
// may still be to come; Inline means the record stood right there and is already in arrays_ under
// id. Null leaves id at 0.
struct ArrayMember {
  enum class Kind { Null, Reference, Inline } kind = Kind::Null;
  std::int32_t id = 0;
};

// Good for one Run: the finished record is moved out of it. It keeps a reference to the Input,
// which must outlive it.
class Parser {
 public:
  Parser(Input& in, std::shared_ptr<GameDataManager> room) : in_(in) {
    // The count includes this parameter, so 1 means the caller gave up its own pointer and nobody
    // else sees the record being overwritten. Otherwise a new record is made and the room is left
    // as it was.
    if (!room || room.use_count() != 1) {
      record_ = std::make_shared<GameDataManager>();
      return;
    }
    for (const BoolArray* array : {&room->GetPlayers(), &room->GetDances()})
      if (*array && array->use_count() == 1 && spareCount_ < 2) spare_[spareCount_++] = *array;
    // Dropping the record's own pointers leaves spare_ as the sole owner of the storage taken, and
    // the record starts without arrays.
    room->SetPlayers(nullptr);
    room->SetDances(nullptr);
    record_ = std::move(room);
  }

  Decoded Run() {
    // When the head does not match, nothing has been consumed and ReadHeader starts at the first
    // byte. When it matches but the arrays do not, the loop below goes on from just after the
    // values.
    if (!SkipOurHead()) ReadHeader();
    else if (ReadOurArrays()) return {Status::Record, std::move(record_), {}};
    while (!in_.failure && !ended_) ReadTopLevel();
    if (in_.failure) return Fail();
    return Finish();
  }

 private:
  // A stream that starts with the very bytes Write puts first (every file this game writes)
  // has its header, library and class known without reading them one by one.
  bool SkipOurHead() {
    const std::vector<std::uint8_t>& head = Head();
    if (!in_.Skip(head.data(), head.size())) return false;
    // Leaves the state that ReadHeader, ReadLibrary and ReadClass would have left. Without it a
    // reused identifier would go unnoticed and Finish would find no class.
    rootId_ = classId_ = kRecordId;
    libraries_.Insert(kLibraryId, true);
    objectIds_.Insert(kRecordId, true);
    sawClass_ = true;
    ReadValues();
    return true;
  }

  // What Write puts after the values when both arrays are there: their records as objects 3 and
  // 4, in that order, then MessageEnd. Read straight into the record, without the bookkeeping
  // that other layouts need; anything else is left unread for the general way.
  bool ReadOurArrays() {
    using Kind = ArrayMember::Kind;
    // Identifiers 3 and 4 appear when both arrays exist. With one of them null the other is
    // numbered 3, and the stream goes the general way.
    if (in_.failure || players_.kind != Kind::Reference || players_.id != 3 || dances_.kind != Kind::Reference ||
        dances_.id != 4)
      return false;
    // From here to Take the code only looks ahead through plain pointers, so returning false
    // leaves the input and the record untouched.
    const std::uint8_t* const start = in_.at();
    const std::uint8_t* const end = start + in_.left();
    std::size_t playerCount = 0, danceCount = 0;
    const std::uint8_t* const players = OurArrayValues(start, end, 3, playerCount);
    // The second array's record must begin right where the first one's values stop.
    const std::uint8_t* const dances = players ? OurArrayValues(players + playerCount, end, 4, danceCount) : nullptr;
    const std::uint8_t* const last = dances ? dances + danceCount : nullptr;
    // The end is tested before the byte is read, as the arrays may fill the input exactly.
    if (!last || last == end || *last != kMessageEnd) return false;
    in_.Take(static_cast<std::size_t>(last + 1 - start));
    record_->SetPlayers(Filled(players, playerCount));
    record_->SetDances(Filled(dances, danceCount));
    return true;
  }

  // The values of an ArraySinglePrimitive of booleans with this identifier at `p`, or null.
  static const std::uint8_t* OurArrayValues(const std::uint8_t* p, const std::uint8_t* end, std::int32_t id,
                                            std::size_t& count) {
    const auto le32 = [](const std::uint8_t* q) {
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(q[0]) | (static_cast<std::uint32_t>(q[1]) << 8) |
                                       (static_cast<std::uint32_t>(q[2]) << 16) |
                                       (static_cast<std::uint32_t>(q[3]) << 24));
    };
    // Ten bytes come before the values: the type at 0, the identifier at 1, the length at 5 and
    // the element type at 9.
    if (end - p < 10 || p[0] != kArraySinglePrimitive || le32(p + 1) != id || p[9] != kBoolean) return nullptr;
    const std::int32_t length = le32(p + 5);
    // Compared as a distance, so that no pointer beyond the buffer is formed from a large length.
    if (length < 0 || length > end - (p + 10)) return nullptr;
    count = static_cast<std::size_t>(length);
    return p + 10;
  }

  // An array of these boolean bytes (non-zero is true), in the room's storage while it lasts.
  BoolArray Filled(const std::uint8_t* bytes, std::size_t count) {
    if (spareCount_ == 0) return std::make_shared<std::vector<bool>>(bytes, bytes + count);
    // The last spare goes first: with two in hand, the first array read gets spare_[1] and the
    // next spare_[0]. Once they run out, new storage is allocated.
    BoolArray values = std::move(spare_[--spareCount_]);
    values->assign(bytes, bytes + count);
    return values;
  }

  void ReadHeader() {
    // Empty input passes this test, because U8 returns 0 and kHeader is 0, but U8 has already
    // recorded that the stream ends early.
    if (in_.U8() != kHeader) return in_.Fail("no stream header");
    // Kept until Finish, which requires it to be the identifier of the class record.
    rootId_ = in_.I32();
    in_.I32();  // header id: not used
    const std::int32_t major = in_.I32(), minor = in_.I32();
    if (!in_.failure && (major != 1 || minor != 0)) in_.Fail("unknown format version");
  }

  // The class and the arrays share one set of identifiers. Libraries have their own, so a library
  // and an object may both be number 2.
  bool NewObjectId(std::int32_t id) {
    if (id <= 0) return in_.Fail("an object identifier is not positive"), false;
    if (!objectIds_.Insert(id, true)) return in_.Fail("an identifier is used twice"), false;
    return true;
  }

  void ReadLibrary() {
    const std::int32_t id = in_.I32();
    // The library's name is passed over without comparing it; only its identifier is used, when a
    // class refers to it.
    in_.String();
    if (in_.failure) return;
    if (id <= 0) return in_.Fail("a library identifier is not positive");
    if (!libraries_.Insert(id, true)) return in_.Fail("a library identifier is used twice");
  }

  void ReadTopLevel() {
    const std::uint8_t type = in_.U8();
    if (in_.failure) return;
    switch (type) {
      case kBinaryLibrary: return ReadLibrary();
      case kClassWithMembersAndTypes: return ReadClass();
      case kArraySinglePrimitive: ReadArraySinglePrimitive(); return;
      case kBinaryArray: ReadBinaryArray(); return;
      case kObjectNull:
        // A null stands for the whole record, so it may come once and not after a class. ReadClass
        // refuses the opposite order, and Finish refuses a null beside arrays.
        if (sawClass_ || sawNull_) return in_.Fail("a stray null record");
        sawNull_ = true;
        return;
      case kMessageEnd: ended_ = true; return;
      default: return in_.Fail("record type " + std::to_string(type) + " is not part of this record");
    }
  }

  // Reads a class description in full before judging it, so that a well-formed stream of some
  // other class is reported as OtherClass with its name rather than as Undecodable.
  void ReadClass() {
    if (sawClass_) return in_.Fail("more than one object", Status::OtherClass);
    if (sawNull_) return in_.Fail("a stray null record");
    sawClass_ = true;
    classId_ = in_.I32();
    if (in_.failure || !NewObjectId(classId_)) return;
    const std::string_view name = in_.String();
    const std::int32_t count = in_.Count(2, "member count");  // a name and a type byte each
    if (in_.failure) return;
    std::vector<std::string_view> names;
    names.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !in_.failure; ++i) names.push_back(in_.String());
    std::vector<std::uint8_t> types;
    types.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !in_.failure; ++i) types.push_back(in_.U8());
    // Types that carry no primitive detail keep 0, so details stays in step with types by index.
    std::vector<std::uint8_t> details(types.size(), 0);
    for (std::size_t i = 0; i < types.size() && !in_.failure; ++i) {
      switch (types[i]) {
        case kPrimitive:
        case kPrimitiveArray: details[i] = in_.U8(); break;
        // The extra data of these types is read and dropped. It has to be consumed, or the library
        // identifier below would be read from the wrong place.
        case kSystemClass: in_.String(); break;
        case kClass:
          in_.String();
          in_.I32();
          break;
        case kString:
        case kObject:
        case kObjectArray:
        case kStringArray: break;
        default: return in_.Fail("unknown member type");
      }
    }
    const std::int32_t library = in_.I32();
    if (in_.failure) return;
    if (!libraries_.Find(library)) return in_.Fail("the class names a library not seen before");

    // The count is compared first, so the loop indexes the vectors only when they hold exactly
    // kMemberCount entries.
    bool ours = name == kClassName && count == kMemberCount;
    for (int i = 0; ours && i < kMemberCount; ++i)
      ours = names[static_cast<std::size_t>(i)] == kMemberNames[i] &&
             types[static_cast<std::size_t>(i)] == kBinaryTypes[i] &&
             details[static_cast<std::size_t>(i)] == kPrimitiveTypes[i];
    if (!ours) {
      if (name == kClassName) return in_.Fail("the GameDataManager has other members", Status::OtherClass);
      return in_.Fail("the stream holds a " + Printable(name) + ", not a GameDataManager", Status::OtherClass);
    }
    ReadValues();
  }

  // Takes the values in the order of kMemberNames, without tags between the primitive ones. After
  // a failure the setters receive zeros, which does no harm because Fail returns no record.
  void ReadValues() {
    auto& r = *record_;
    r.SetIsGameStartedFromFirstTime(in_.U8() != 0);
    r.SetIsGameStartedFromMenu(in_.U8() != 0);
    players_ = ReadArrayMember();
    r.SetSelectedPlayers(in_.I32());
    r.SetCoinScore(in_.I32());
    r.SetAnkhKeys(in_.I32());
    r.SetPlayerScore(in_.F32());
    dances_ = ReadArrayMember();
    r.SetSelectedDances(in_.I32());
  }

  ArrayMember ReadArrayMember() {
    for (;;) {
      const std::uint8_t type = in_.U8();
      if (in_.failure) return {};
      switch (type) {
        case kBinaryLibrary: ReadLibrary(); continue;  // may precede the record it serves
        case kObjectNull: return {};
        case kMemberReference: {
          const std::int32_t id = in_.I32();
          if (!in_.failure && id <= 0) in_.Fail("a reference is not positive");
          // The array is not looked up here, since its record may follow the class; Resolve does
          // that once the stream has ended.
          return {ArrayMember::Kind::Reference, id};
        }
        case kArraySinglePrimitive: return {ArrayMember::Kind::Inline, ReadArraySinglePrimitive()};
        case kBinaryArray: return {ArrayMember::Kind::Inline, ReadBinaryArray()};
        default: in_.Fail("an array member holds record type " + std::to_string(type)); return {};
      }
    }
  }

  std::int32_t ReadArraySinglePrimitive() {
    const std::int32_t id = in_.I32();
    const std::int32_t length = in_.I32();
    const std::uint8_t primitive = in_.U8();
    if (in_.failure || !NewObjectId(id)) return 0;
    if (primitive != kBoolean) return in_.Fail("an array of something other than booleans"), 0;
    return ReadBools(id, length);
  }

  std::int32_t ReadBinaryArray() {
    const std::int32_t id = in_.I32();
    const std::uint8_t shape = in_.U8();
    const std::int32_t rank = in_.I32();
    if (in_.failure || !NewObjectId(id)) return 0;
    // Tested before the length is read, because the number of lengths stored depends on the rank.
    if (shape != 0 || rank != 1) return in_.Fail("an array that is not one-dimensional"), 0;
    const std::int32_t length = in_.I32();
    const std::uint8_t element = in_.U8();
    const std::uint8_t primitive = in_.U8();
    if (in_.failure) return 0;
    if (element != kPrimitive || primitive != kBoolean) return in_.Fail("an array of something other than booleans"), 0;
    return ReadBools(id, length);
  }

  std::int32_t ReadBools(std::int32_t id, std::int32_t length) {
    if (length < 0) return in_.Fail("negative array length"), 0;
    // Each value takes one byte, so a length beyond the bytes left is refused before Filled
    // allocates anything for it.
    if (static_cast<std::size_t>(length) > in_.left()) return in_.Fail("an array runs past the end"), 0;
    const std::uint8_t* bytes = in_.Take(static_cast<std::size_t>(length));  // checked just above
    // The result of Insert can be ignored: NewObjectId has already refused an identifier seen
    // before.
    arrays_.Insert(id, Filled(bytes, static_cast<std::size_t>(length)));
    return id;
  }

  // Gives the array itself to the first member that asks and a copy to the second, tracked by
  // used. An identifier without an array is reported through in_, so the caller must check for
  // failure afterwards.
  BoolArray Resolve(const ArrayMember& m, bool& used) {
    if (m.kind == ArrayMember::Kind::Null) return nullptr;
    const BoolArray* found = arrays_.Find(m.id);
    if (!found) {
      in_.Fail("a reference names no array");
      return nullptr;
    }
    if (!used) {
      used = true;
      return *found;
    }
    return std::make_shared<std::vector<bool>>(**found);  // both members name one array
  }

  // Runs after MessageEnd with no failure so far. It sorts out null and empty streams first, then
  // checks the root, and only then fills in the arrays.
  Decoded Finish() {
    if (sawNull_ && !arrays_.empty()) return {Status::Undecodable, nullptr, "a null record among other objects"};
    if (sawNull_) return {Status::Null, nullptr, {}};
    if (!sawClass_) return {Status::Undecodable, nullptr, "the stream holds no object"};
    if (rootId_ != classId_) return {Status::Undecodable, nullptr, "the header's root names no class record"};
    bool sameUsed = false, otherUsed = false;
    BoolArray players = Resolve(players_, sameUsed);
    // The two calls share a flag only when they name the same array. If both refer to 3, players
    // gets the stored array and dances a copy, so a later change to one leaves the other alone.
    // With 3 and 4 each gets its own without copying.
    BoolArray dances =
        Resolve(dances_, players_.kind != ArrayMember::Kind::Null && dances_.id == players_.id ? sameUsed : otherUsed);
    if (in_.failure) return Fail();
    record_->SetPlayers(std::move(players));
    record_->SetDances(std::move(dances));
    return {Status::Record, std::move(record_), {}};
  }

  // No record goes back on failure. A room that was taken over is dropped along with the parser.
  Decoded Fail() { return {in_.failure->status, nullptr, in_.failure->why}; }

  Input& in_;
  std::int32_t rootId_ = 0;
  std::int32_t classId_ = 0;
  bool sawClass_ = false;
  bool sawNull_ = false;
  bool ended_ = false;
  IdMap<bool> libraries_;
  IdMap<bool> objectIds_;
  IdMap<BoolArray> arrays_;
  ArrayMember players_, dances_;
  std::shared_ptr<GameDataManager> record_;
  BoolArray spare_[2];  // the room's arrays, for the stream's arrays to fill
  std::size_t spareCount_ = 0;
};

// The record after the constant head, written through a cursor into room sized once: the
// store serialises it every frame.
class Cursor {
 public:
  // There is no bounds check: the buffer must already have the size TailSize gives, and must not
  // be resized while the cursor is in use.
  explicit Cursor(std::uint8_t* at) : at_(at) {}
  void Byte(std::uint8_t b) { *at_++ = b; }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) *at_++ = static_cast<std::uint8_t>(u >> shift);
  }
  // Member and Array must number alike: players before dances, and a null taking no number. With
  // players null, dances is 3 in both passes and the reference meets its record.
  void Member(const BoolArray& array, std::int32_t& nextId) {
    if (!array) return Byte(kObjectNull);
    Byte(kMemberReference);
    I32(nextId++);
  }
  void Array(const BoolArray& array, std::int32_t& nextId) {
    if (!array) return;
    Byte(kArraySinglePrimitive);
    I32(nextId++);
    I32(static_cast<std::int32_t>(array->size()));
    Byte(kBoolean);
    for (bool b : *array) *at_++ = b ? 1 : 0;
  }

 private:
  std::uint8_t* at_;
};

// Bytes after the head: two booleans, five 32-bit values, the two members' references (5 each,
// or 1 when null), each array's record (10 and a byte a value) and MessageEnd.
std::size_t TailSize(const GameDataManager& record) {
  // With 4 players and 3 dances this is 23 + 19 + 18 = 60 bytes; with both arrays null it is 25.
  // It must change together with Write, since Cursor relies on it.
  std::size_t size = 2 + 5 * 4 + 1;
  for (const BoolArray* array : {&record.GetPlayers(), &record.GetDances()})
    size += *array ? 5 + 10 + (*array)->size() : 1;
  return size;
}

}  // namespace

void Write(const GameDataManager& record, std::vector<std::uint8_t>& out) {
  const auto& head = Head();
  // Sized in full before the cursor takes its pointer, as growing later could move the bytes. A
  // buffer passed in again keeps its capacity, so repeated writes need not allocate.
  out.resize(head.size() + TailSize(record));
  std::memcpy(out.data(), head.data(), head.size());
  Cursor put(out.data() + head.size());
  std::int32_t nextId = 3;
  put.Byte(record.GetIsGameStartedFromFirstTime() ? 1 : 0);
  put.Byte(record.GetIsGameStartedFromMenu() ? 1 : 0);
  put.Member(record.GetPlayers(), nextId);
  put.I32(record.GetSelectedPlayers());
  put.I32(record.GetCoinScore());
  put.I32(record.GetAnkhKeys());
  std::uint32_t bits;
  const float score = record.GetPlayerScore();
  // The score is stored as its bit pattern, which F32 turns back into the same float.
  std::memcpy(&bits, &score, sizeof bits);
  put.I32(static_cast<std::int32_t>(bits));
  put.Member(record.GetDances(), nextId);
  put.I32(record.GetSelectedDances());
  // The second pass starts again from 3, so that the array records carry the numbers the
  // references above were given.
  nextId = 3;
  put.Array(record.GetPlayers(), nextId);
  put.Array(record.GetDances(), nextId);
  put.Byte(kMessageEnd);
}

std::vector<std::uint8_t> Write(const GameDataManager& record) {
  std::vector<std::uint8_t> out;
  Write(record, out);
  return out;
}

// The bytes need to last only for this call, as the record and the failure text hold copies. To
// have its storage reused, the caller must move in its sole pointer to the room; a null one is
// fine.
Decoded Read(const std::uint8_t* data, std::size_t size, std::shared_ptr<GameDataManager> room) {
  Input in(data, size);
  return Parser(in, std::move(room)).Run();
}

}  // namespace game::nrbf
