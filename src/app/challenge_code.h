// challenge_code.h: the code a challenge travels in: the course's seed, the score to beat and
// the run's swipes, each on the frame it came, packed small and checked, written in the 64
// characters that stand in a URL's fragment as they are (A-Z a-z 0-9 - _).
//
// A code is untrusted input, like any file: the reader looks at no more than kMaxCodeChars
// characters, decodes into bounded memory, and refuses a code that is too long, is not made of
// a code's characters, is cut short, damaged or made up (its checksum), holds a value out of
// range or comes from another build, each with one line saying which.
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A swipe of the run: on which frame (since the run's first) and which way.
struct ChallengeMove {
  enum class Way : std::uint8_t { Left, Right, Up, Down };
  std::uint32_t frame = 0;
  Way way = Way::Up;
  bool operator==(const ChallengeMove&) const = default;
};

struct Challenge {
  std::uint64_t seed = 0;            // the course's seed
  std::uint32_t scoreToBeat = 0;     // whole points, as the run's score shows them
  std::uint32_t frames = 0;          // the run's running frames: where the ghost's run ends
  std::vector<ChallengeMove> moves;  // in the order of their frames
  bool operator==(const Challenge&) const = default;
};

// A code holds at most this many characters, and a run at most this many moves: a swipe a
// frame's fifth for ten minutes; a longer run is too long to share.
inline constexpr std::size_t kMaxCodeChars = 16384;
inline constexpr std::size_t kMaxChallengeMoves = 4096;
// Frames lie within a day of play at 240 frames a second.
inline constexpr std::uint32_t kMaxChallengeFrame = 86400u * 240u;

// The code for `challenge` from `build`; nullopt when it holds more than a code carries (too
// many moves, frames out of order, after the run's end or out of range).
std::optional<std::string> EncodeChallenge(const Challenge& challenge, std::string_view build);

struct DecodedChallenge {
  std::optional<Challenge> challenge;
  std::string error;  // one line, when refused
};
// Reads a code made by `build`.
DecodedChallenge DecodeChallenge(std::string_view code, std::string_view build);

}  // namespace app
