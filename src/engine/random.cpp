#include "engine/random.h"

namespace engine {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
  draws_ = 0;
}

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-and-reject: unbiased and one draw almost always. Each accepted result
  // counts as one draw, so a shuffle of n elements draws exactly n numbers.
  std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(Next()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  ++draws_;
  return static_cast<int>(a + static_cast<std::int64_t>(m >> 32u));
}

float Random::Value() {
  ++draws_;
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  return static_cast<float>(Next() >> 8u) / 16777215.0f;
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  return a + (b - a) * Value();
}

}  // namespace engine
