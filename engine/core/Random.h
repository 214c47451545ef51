#pragma once
#include <cstdint>
#include <random>

namespace islet {

// The run's seeded uniform random source. The same seed gives the same sequence on every
// machine: values are derived from mt19937's raw output, never from library distributions.
class Random {
 public:
  static void Seed(uint32_t seed);
  static uint32_t CurrentSeed();
  // A float in [min, max], both bounds included; max <= min gives min.
  static float Range(float min, float max);
  // An int in [min, max); max <= min gives min.
  static int Range(int min, int max);
  // A float in [0, 1].
  static float Value();

 private:
  static std::mt19937& Engine();
};

}  // namespace islet
