/*
 * All draws share one generator, seeded with 1 until Seed is called, so the order of calls decides
 * the results.
 */
#include "engine/core/Random.h"

namespace islet {
namespace {
uint32_t g_seed = 1;
}

std::mt19937& Random::Engine() {
  static std::mt19937 gen(g_seed);
  return gen;
}

void Random::Seed(uint32_t seed) {
  g_seed = seed;
  Engine().seed(seed);
}

uint32_t Random::CurrentSeed() { return g_seed; }

float Random::Value() { return static_cast<float>(static_cast<double>(Engine()()) / 4294967295.0); }

float Random::Range(float min, float max) {
  // Returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int: the full int range spans 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Engine()() % span));
}

}  // namespace islet
