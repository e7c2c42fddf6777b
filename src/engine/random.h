// random.h: the engine's seedable random numbers.
//
// A small generator of our own (PCG32) rather than the standard distributions, whose results
// differ between standard libraries: with the same seed a run draws the same numbers natively
// and in the web build.
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform integer in [a, b), b excluded. When b <= a it returns a and draws nothing.
  int Range(int a, int b);
  // Uniform float in [a, b], both included (a when b <= a, without drawing).
  float Range(float a, float b);
  // Uniform float in [0, 1].
  float Value();

  // How many numbers have been drawn since seeding; tests count draws with it.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint32_t Next();
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
  std::uint64_t draws_ = 0;
};

}  // namespace engine
