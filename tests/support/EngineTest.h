#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"

namespace islet::test {

// Base fixture for tests of the engine and of single game classes: a fresh engine per test,
// the console log silenced (lines still reach captures), and the whole singleton registry
// torn down afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override { SingletonRegistry::Get().Reset(); }

  // Runs `frames` frames of `dt` seconds.
  static void Tick(int frames = 1, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < frames; ++i) Engine::Instance().Tick(dt);
  }
  // Runs frames of `dt` until `seconds` of unscaled time have passed.
  static void Advance(double seconds, float dt = 1.0f / 30.0f) {
    int frames = static_cast<int>(seconds / dt + 0.5);
    Tick(frames, dt);
  }
};

}  // namespace islet::test
