// challenge_code.cpp: packing a challenge into its code and reading one back.
// Depends on: challenge_code.h.
#include "app/challenge_code.h"

namespace app {

namespace {

constexpr std::uint8_t kFormat = 1;
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The build's name goes into a code as this 32-bit hash, so it takes four bytes however long the
// name is.
std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (const char c : text) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// Covers the first `n` bytes only: the encoder sums everything written so far, the decoder
// everything before the four stored sum bytes. `0u - (crc & 1u)` is all ones when the low bit is
// set and zero otherwise, which applies the polynomial without a branch.
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1u) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02, and 0 still takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80u) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80u));
    v >>= 7u;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads bytes in order; any read past the end, or a number not written in its fewest bytes,
// marks the reading bad, so that one code stands for one challenge.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0, end = 0;
  bool bad = false;
  // A failed read returns 0 and leaves `bad` set for good, so a caller may read several values and
  // check once at the end.
  std::uint64_t Varint(std::uint64_t max) {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at >= end) break;
      const std::uint8_t b = bytes[at++];
      // The tenth byte has room for only bit 63 of the value; anything above 1 would overflow or
      // run on.
      if (shift == 63 && b > 1u) break;
      v |= static_cast<std::uint64_t>(b & 0x7fu) << shift;
      if (!(b & 0x80u)) {
        if (b == 0 && shift > 0) break;  // not its fewest bytes
        if (v > max) break;
        return v;
      }
    }
    bad = true;
    return 0;
  }
};

std::string Encode64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (const std::uint8_t b : bytes) {
    // At most four bits wait here from the byte before, so twelve bits matter at a time and older
    // ones may fall off the top.
    acc = (acc << 8u) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kDigits[(acc >> bits) & 63u]);
    }
  }
  // The bits left over are padded with zeros on the right: a lone byte 0xFF gives the digits 63
  // and 48.
  if (bits > 0) out.push_back(kDigits[(acc << (6 - bits)) & 63u]);
  return out;
}

int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> EncodeChallenge(const Challenge& challenge, std::string_view build) {
  if (challenge.moves.size() > kMaxChallengeMoves) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.push_back(kFormat);
  Put32(bytes, Fnv1a(build));
  PutVarint(bytes, challenge.seed);
  PutVarint(bytes, challenge.scoreToBeat);
  if (challenge.frames > kMaxChallengeFrame) return std::nullopt;
  PutVarint(bytes, challenge.frames);
  PutVarint(bytes, challenge.moves.size());
  std::uint32_t last = 0;
  for (const ChallengeMove& m : challenge.moves) {
    // Without the order check the unsigned gap below would wrap. Equal frames pass, so one frame
    // may hold several swipes.
    if (m.frame < last || m.frame > challenge.frames) return std::nullopt;
    // The gap since the last move sits above two bits of direction: Right (1) on frame 100 after a
    // move on frame 90 is 10 * 4 + 1 = 41.
    PutVarint(bytes, (static_cast<std::uint64_t>(m.frame - last) << 2u) | static_cast<std::uint8_t>(m.way));
    last = m.frame;
  }
  Put32(bytes, Crc32(bytes, bytes.size()));
  std::string code = Encode64(bytes);
  // The move limit alone doesn't ensure this: 4096 moves of three bytes each already fill 16384
  // characters before the header is counted.
  if (code.size() > kMaxCodeChars) return std::nullopt;
  return code;
}

DecodedChallenge DecodeChallenge(std::string_view code, std::string_view build) {
  DecodedChallenge out;
  const auto refuse = [&out](const char* why) {
    out.error = std::string("cannot open the challenge: ") + why;
    return out;
  };
  if (code.size() > kMaxCodeChars) return refuse("the code is longer than a challenge's code can be");
  if (code.empty()) return refuse("the code is empty");
  // Six bits a character; a last character's unused bits are zero, and no length leaves a
  // character with less than a byte's bits.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(code.size() * 6 / 8);
  std::uint32_t acc = 0;
  int bits = 0;
  for (const char c : code) {
    const int v = DigitValue(c);
    if (v < 0) return refuse("the code holds characters a challenge's code never does");
    // Up to six bits are left from before and six come in, so twelve are kept.
    acc = ((acc << 6u) | static_cast<std::uint32_t>(v)) & 0xfffu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  if (code.size() % 4 == 1 || (acc & ((1u << bits) - 1u)) != 0) return refuse("the code is damaged or made up");
  // At least twelve bytes also keeps the subtraction below from wrapping and the tag's bytes 1 to
  // 4 in range.
  if (bytes.size() < 1 + 4 + 3 + 4) return refuse("the code is cut short");
  const std::size_t body = bytes.size() - 4;
  std::uint32_t sum = 0;
  for (int i = 0; i < 4; ++i) sum |= static_cast<std::uint32_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
  // The sum is checked before the build tag, so a damaged tag is reported as damage and not as
  // another build.
  if (sum != Crc32(bytes, body)) return refuse("the code is damaged or made up");
  std::uint32_t tag = 0;
  for (int i = 0; i < 4; ++i) tag |= static_cast<std::uint32_t>(bytes[1 + static_cast<std::size_t>(i)]) << (8 * i);
  if (bytes[0] != kFormat || tag != Fnv1a(build)) return refuse("the code was made by another build of the game");
  Reader r{bytes, 5, body};
  Challenge c;
  c.seed = r.Varint(~0ull);
  c.scoreToBeat = static_cast<std::uint32_t>(r.Varint(0xffffffffu));
  c.frames = static_cast<std::uint32_t>(r.Varint(kMaxChallengeFrame));
  const std::uint64_t count = r.Varint(kMaxChallengeMoves);
  std::uint64_t frame = 0;
  for (std::uint64_t i = 0; i < count && !r.bad; ++i) {
    const std::uint64_t v = r.Varint(static_cast<std::uint64_t>(kMaxChallengeFrame) << 2u | 3u);
    frame += v >> 2u;
    // Keeping the running total within `c.frames`, itself capped at kMaxChallengeFrame, lets it
    // fit the move's 32 bits.
    if (frame > c.frames) r.bad = true;
    c.moves.push_back({static_cast<std::uint32_t>(frame), static_cast<ChallengeMove::Way>(v & 3u)});
  }
  // Bytes left between the last move and the checksum are refused too.
  if (r.bad || r.at != body) return refuse("the code holds values no challenge has");
  out.challenge = std::move(c);
  return out;
}

}  // namespace app
